#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

/// What the handles to an object share with it. It outlives the object, so they can always ask.
struct Life {
  bool alive = true;
  /// The path the object had when it died, for error messages.
  std::string epitaph;
};

/// Base of whatever a `Ref` can point at: scene objects and components.
class Living {
 public:
  Living() = default;
  Living(const Living&) = delete;
  Living& operator=(const Living&) = delete;
  virtual ~Living() { m_Life->alive = false; }

  bool Alive() const { return m_Life->alive; }
  const std::shared_ptr<Life>& life() const { return m_Life; }
  /// Where it is in the scene, as "Canvas/UIRoot/QuitUI".
  virtual std::string Path() const = 0;
  /// Runs the destruction steps and marks it dead. Its memory stays until the end of the frame, or, in a large
  /// subtree, a few frames more.
  virtual void Destroy() = 0;

 protected:
  void MarkDead();
  /// The same, with its path made by `path` only if a handle outlives it.
  template <class MakePath>
  void MarkDead(const MakePath& path) {
    if (m_Life.use_count() > 1) m_Life->epitaph = path();
    m_Life->alive = false;
  }

 private:
  std::shared_ptr<Life> m_Life = std::make_shared<Life>();
};

[[noreturn]] void ThrowDeadHandle(const Life* life);

/// A checked handle: false when empty or once its target is destroyed, and throwing when used then.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : m_Target(target), m_Life(target ? target->life() : nullptr) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : m_Target(other.Get()), m_Life(other.m_Life) {}

  explicit operator bool() const { return m_Life && m_Life->alive; }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!*this) ThrowDeadHandle(m_Life.get());
    return m_Target;
  }

  /// The target, or null. Use the pointer at once; never store or capture it.
  T* Get() const { return *this ? m_Target : nullptr; }
  /// The same target as another type; empty when it is not of that type.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  /// Handles are equal when they were made from the same target, dead or alive.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return m_Life == other.m_Life;
  }
  bool operator==(const Living* other) const { return other ? m_Life == other->life() : !*this; }

 private:
  template <class>
  friend class Ref;

  T* m_Target = nullptr;
  std::shared_ptr<Life> m_Life;
};

/// Destroys the target unless it is gone already.
template <class T>
void Destroy(const Ref<T>& target) {
  if (target) target->Destroy();
}
