#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/graveyard.h"

/// The tree of all objects, and the lists by which their components get their steps. Main thread only.
class Scene {
 public:
  /// The screen shows at least this many layout units.
  static inline const Vec2 kReferenceSize{1334, 750};

  static Scene& Get();

  /// The nameless object above all others. Its rectangle is the screen.
  Object& Root() const { return *m_Root; }
  /// An object by its path from the top, as "Canvas/UIRoot".
  Ref<Object> Find(std::string_view path) const { return m_Root->Find(path); }
  /// The first component of a type on an active object.
  template <class T>
  Ref<T> FindComponent() const {
    return m_Root->GetInChildren<T>();
  }
  int ObjectCount() const;

  /// Fits the layout to a screen of this many pixels.
  void SetScreenSize(Vec2 pixels);
  Vec2 ScreenSize() const { return m_ScreenSize; }
  /// From layout units to pixels, which count from the top left.
  Affine WorldToScreen() const;

  // The steps of a frame, in the order in which `RunFrame` takes them.
  void RunStarts();
  void RunUpdates();
  void RunRoutines();
  void RunLateUpdates();
  /// Frees a frame's share of what was destroyed; see `Graveyard`.
  void FreeDestroyed();
  /// Frees all that was destroyed, for a test that has no frames.
  void FreeAllDestroyed();

  void ReportFocus(bool focused);

 private:
  friend class Component;
  friend class Object;

  Scene();
  void Enlist(Component& component);
  void Bury(std::unique_ptr<Living> dead);
  static void RunStep(std::vector<Ref<Component>>& list, void (Component::*step)(), bool Component::*wanted);

  std::unique_ptr<Object> m_Root;
  Vec2 m_ScreenSize{0};
  std::vector<Ref<Component>> m_Unstarted;
  std::vector<Ref<Component>> m_Updating;
  std::vector<Ref<Component>> m_LateUpdating;
  std::vector<std::shared_ptr<RoutineRun>> m_Routines;
  Graveyard m_Graveyard;
};
