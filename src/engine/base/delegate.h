#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/guard.h"
#include "engine/base/ref.h"

/// What makes two callbacks equal: the same function on the same target.
struct CallIdentity {
  const void* target = nullptr;
  std::array<char, 2 * sizeof(void*)> function{};

  template <class Function>
  static CallIdentity Of(const void* target, Function function) {
    CallIdentity identity{target};
    std::memcpy(identity.function.data(), &function, sizeof function);
    return identity;
  }
  bool operator==(const CallIdentity&) const = default;
};

/// A callable together with its owner, as `Bind` and `BindTo` make it. It converts to any fitting `Delegate`.
template <class F>
struct Bound {
  F call;
  std::shared_ptr<Life> owner;
  CallIdentity identity;
};

template <class Signature>
class Delegate;

/// A callback. Calling it does nothing (and gives a default value) when it is empty or its owner is gone.
/// Two are equal when they name the same method of the same target, or are copies of one lambda.
template <class R, class... Args>
class Delegate<R(Args...)> {
  using Function = std::function<R(Args...)>;

 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  template <class F>
  requires(std::is_invocable_r_v<R, F&, Args...> && !std::is_same_v<F, Delegate>) Delegate(F call) {
    if constexpr (std::is_pointer_v<F>) m_Identity = CallIdentity::Of(nullptr, call);
    if (Function function = std::move(call)) m_Function = std::make_shared<Function>(std::move(function));
  }

  template <class F>
  requires std::is_invocable_r_v<R, F&, Args...> Delegate(Bound<F> bound)
      : m_Function(std::make_shared<Function>(std::move(bound.call))),
        m_Owner(std::move(bound.owner)),
        m_Identity(bound.identity) {}

  /// Whether a call would do anything.
  explicit operator bool() const { return m_Function && (!m_Owner || m_Owner->alive); }

  R operator()(Args... args) const {
    if (!*this) return R();
    const auto running = m_Function;  // The callback may overwrite this very delegate.
    return (*running)(std::forward<Args>(args)...);
  }

  /// Whether it was bound to this object or component.
  bool IsBoundTo(const Living& target) const { return m_Owner && m_Owner == target.life(); }

  bool operator==(const Delegate& other) const {
    if (m_Identity == CallIdentity{}) return m_Function == other.m_Function;
    return m_Identity == other.m_Identity && m_Owner == other.m_Owner;
  }

 private:
  std::shared_ptr<Function> m_Function;
  std::shared_ptr<Life> m_Owner;
  CallIdentity m_Identity;
};

template <class... Args>
using Action = Delegate<void(Args...)>;

/// Binds a method or a lambda to `target`. When that is an object or a component, the call is skipped once it
/// is gone; any other target must live for the whole run, as the plain singletons do.
template <class T, class F>
auto BindTo(T* target, F function) {
  std::shared_ptr<Life> owner;
  if constexpr (std::is_base_of_v<Living, T>) owner = target->life();
  if constexpr (std::is_member_function_pointer_v<F>) {
    auto call = std::bind_front(function, target);
    return Bound<decltype(call)>{call, owner, CallIdentity::Of(target, function)};
  } else {
    return Bound<F>{std::move(function), owner, {}};
  }
}

template <class T, class F>
auto BindTo(const Ref<T>& target, F function) {
  return BindTo(&*target, std::move(function));
}

/// A list of listeners, called in the order they were added, each inside the guard.
template <class... Args>
class Event {
 public:
  void operator+=(Action<Args...> listener) {
    std::erase_if(m_Listeners, [](const auto& old) { return !old; });
    m_Listeners.push_back(std::move(listener));
  }
  void operator-=(const Action<Args...>& listener) { std::erase(m_Listeners, listener); }
  void Clear() { m_Listeners.clear(); }

  void operator()(Args... args) const {
    const auto listeners = m_Listeners;  // A listener may add or remove listeners.
    for (const auto& listener : listeners) Guarded("listener", [&] { listener(args...); });
  }

 private:
  std::vector<Action<Args...>> m_Listeners;
};
