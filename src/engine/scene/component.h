#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

class Schema;
struct Element;

/// A behaviour attached to a scene object. The engine calls its steps, each inside the guard.
class Component : public Living {
 public:
  /// The object it is attached to. Still valid for the rest of the function in which the component was destroyed.
  Object* object() const { return m_Object; }
  std::string Path() const override { return m_Object->Path(); }
  /// Removes this component only; `object()->Destroy()` removes the whole object.
  void Destroy() override;

  bool Enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  bool ActiveAndEnabled() const { return m_Enabled && m_Object->ActiveInHierarchy(); }

  /// Shorthands for the same operations of its object.
  Ref<Object> Child(std::string_view path) const { return m_Object->Child(path); }
  Ref<Object> Find(std::string_view path) const { return m_Object->Find(path); }
  template <class T>
  Ref<T> Get(std::string_view path = "") const {
    return m_Object->Get<T>(path);
  }
  template <class T>
  Ref<T> TryGet(std::string_view path = "") const {
    return m_Object->TryGet<T>(path);
  }
  void SetActive(bool active) const { m_Object->SetActive(active); }

  /// A callback to one of its own methods, or to a lambda that may capture `this`. It is skipped once this
  /// component is gone.
  template <class Method, class Class>
  auto Bind(Method Class::*method) {
    return BindTo(static_cast<Class*>(this), method);
  }
  template <class Lambda>
  auto Bind(Lambda lambda) {
    return BindTo(this, std::move(lambda));
  }

  /// Schedules a step that is skipped if this component is gone by then. A delay of 0 runs it at once.
  /// Defined beside the game's scheduler.
  void After(float seconds, Action<> step);

  /// Runs the routine's first step at once and the others in later frames. On an inactive object nothing runs.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Names the fields that templates set and copies carry over, and the operations that clips may call.
  /// An override calls its base first. It names the same fields in the same order whatever the component holds: a
  /// copy finds where they lie once for each class (see `CopyPlan`).
  virtual void Describe(Schema&) {}
  /// Takes an element nested in the component's own in a template, once the whole template is built.
  virtual void ReadNested(const Element& element);
  /// Throws if what a template has set does not fit together.
  virtual void CheckFields() const {}

 protected:
  /// The creation step: once, as soon as the object is first active.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// The first-frame step: once, before the first `Update`.
  virtual void Start() {}
  virtual void OnDisable() {}
  /// Runs if `Awake` did. Handles to the dying subtree still work here.
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

 private:
  friend class Object;
  friend class Scene;
  friend class CopyPlan;
  friend Ref<Object> Instantiate(const Ref<Object>&, const Ref<Object>&);
  template <class T>
  friend std::unique_ptr<Component> MakeComponent();

  // Most components have no per-frame steps. These defaults take them off the scene's lists, so an override
  // must not call them.
  virtual void Update() { m_HasUpdate = false; }
  virtual void LateUpdate() { m_HasLateUpdate = false; }

  /// Runs whichever of `Awake`, `OnEnable` and `OnDisable` the current state calls for.
  void FollowActivation();
  void RunDestructionSteps();

  Object* m_Object = nullptr;
  ComponentFactory m_Factory = nullptr;
  /// The size of its class, set by the factory that made it, so that a copy can tell what lies inside it.
  size_t m_Size = 0;
  std::vector<RoutineHandle> m_Routines;
  bool m_Enabled = true;
  bool m_Awake = false;
  bool m_Running = false;
  bool m_Started = false;
  bool m_Dying = false;
  bool m_HasUpdate = true;
  bool m_HasLateUpdate = true;
};
