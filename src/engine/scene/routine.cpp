/*
 * Steps coroutines once a frame. Awaiting a `Wait` or another routine stores it in the waiting
 * promise, and each step asks the innermost nested routine first, resuming outward as routines
 * finish. An exception stays in the promise until `RethrowError` throws it on into the awaiting
 * routine or, at the top, into `Guarded`.
 */
#include "engine/scene/routine.h"

#include "engine/base/clock.h"
#include "engine/scene/component.h"

namespace {

// Frame times do not add up exactly, and a wait of three frames' length should not take a fourth.
constexpr double kTimeSlack = 1e-5;

Wait UntilClockPasses(double (*clock)(), float seconds) {
  // The due time is fixed when the wait is made, not when it is awaited: made at 10 for 0.5
  // seconds, it is over from 10.49999 on.
  return {[clock, due = clock() + seconds - kTimeSlack] { return clock() >= due; }};
}

}  // namespace

Wait NextFrame() { return {}; }
Wait Seconds(float gameSeconds) { return UntilClockPasses(Clock::Time, gameSeconds); }
Wait RealSeconds(float seconds) { return UntilClockPasses(Clock::RealTime, seconds); }
Wait Until(std::function<bool()> condition) { return {std::move(condition)}; }

Routine::Awaiter Routine::promise_type::await_transform(Wait next) {
  wait = std::move(next);
  return {*this};
}

Routine::Awaiter Routine::promise_type::await_transform(Routine inner) {
  // Must come before the first step, which reads `run->ended`.
  inner.m_Handle.promise().run = run;
  nested = std::make_unique<Routine>(std::move(inner));
  return {*this};
}

bool Routine::Awaiter::await_ready() const {
  // A nested routine takes its first step at once, and if that finishes it, the outer one goes on
  // without suspending. A plain wait has no nested routine, so it always suspends.
  return waiter.nested && !waiter.run->ended && waiter.nested->Step() && !waiter.run->ended;
}

void Routine::Awaiter::await_resume() const {
  waiter.wait = {};
  // Moved out first, so that the finished routine is freed even when its error is thrown here, at
  // the `co_await`.
  if (const auto finished = std::move(waiter.nested)) finished->RethrowError();
}

Routine::~Routine() {
  if (m_Handle) m_Handle.destroy();
}

bool Routine::Step() {
  promise_type& promise = m_Handle.promise();
  const bool due = promise.nested ? promise.nested->Step() : !promise.wait.isOver || promise.wait.isOver();
  // The nested routine may have ended the whole run, for example by closing its screen.
  if (due && !promise.run->ended) m_Handle.resume();
  return m_Handle.done();
}

void Routine::RethrowError() const {
  if (m_Handle.promise().error) std::rethrow_exception(m_Handle.promise().error);
}

RoutineRun::RoutineRun(Routine body, Ref<Component> runner) : routine(std::move(body)), owner(std::move(runner)) {
  routine.m_Handle.promise().run = this;
}

void RoutineRun::Step() {
  if (!owner) ended = true;
  if (ended) return;
  // Noted before the step, so that `RunRoutines` does not step this run twice in a frame.
  lastFrame = Clock::FrameCount();
  const bool sound = Guarded(*owner, [this] {
    if (!routine.Step()) return;
    ended = true;
    routine.RethrowError();
  });
  if (!sound) ended = true;
}

bool RoutineHandle::Running() const {
  const auto run = m_Run.lock();
  return run && !run->ended;
}

void RoutineHandle::Stop() const {
  // Only sets the flag, so a routine may stop itself in mid-step; its frame is destroyed later,
  // with the run.
  if (const auto run = m_Run.lock()) run->ended = true;
}
