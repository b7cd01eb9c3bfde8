#pragma once

#include <coroutine>
#include <exception>
#include <memory>

#include "engine/base/delegate.h"

class Component;
struct RoutineRun;

/// What a routine can `co_await` besides another routine. Every wait lasts at least until the next frame.
struct Wait {
  /// Asked once a frame; empty for "the next frame".
  std::function<bool()> isOver;
};

Wait NextFrame();
Wait Seconds(float gameSeconds);
Wait RealSeconds(float seconds);
Wait Until(std::function<bool()> condition);

/// A coroutine that a component runs a step at a time, by `Component::StartRoutine`. Write one as a named function
/// with arguments by value: a lambda's captures would not live as long as the coroutine.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  /// Suspends on a `Wait`, or on a nested routine that has not finished in its first step.
  struct Awaiter {
    promise_type& waiter;
    bool await_ready() const;
    void await_suspend(Handle) const {}
    void await_resume() const;
  };

  struct promise_type {
    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    Awaiter await_transform(Wait next);
    Awaiter await_transform(Routine inner);

    Wait wait;
    std::unique_ptr<Routine> nested;
    std::exception_ptr error;
    const RoutineRun* run = nullptr;
  };

  Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, nullptr)) {}
  ~Routine();

 private:
  friend struct RoutineRun;

  explicit Routine(Handle handle) : m_Handle(handle) {}
  /// Runs on if what it waits for has come. Returns whether it has finished.
  bool Step();
  void RethrowError() const;

  Handle m_Handle;
};

/// A started routine. It ends when it returns or throws, when it is stopped, and when its owner is destroyed or the
/// owner's object is deactivated.
struct RoutineRun {
  RoutineRun(Routine body, Ref<Component> runner);
  void Step();

  Routine routine;
  Ref<Component> owner;
  int64_t lastFrame = 0;
  bool ended = false;
};

/// Lets a caller stop a routine that it started.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineRun> run) : m_Run(std::move(run)) {}

  bool Running() const;
  void Stop() const;

 private:
  std::weak_ptr<RoutineRun> m_Run;
};
