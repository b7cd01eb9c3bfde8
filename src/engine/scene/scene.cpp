/*
 * Keeps the object tree and gives its components their steps, each through `Guarded`. Lists hold
 * references that turn null when a component is gone, so each walk checks before calling. Entries
 * are removed only after a walk, and destroyed things wait in the graveyard to be freed.
 */
#include "engine/scene/scene.h"

#include "engine/base/clock.h"

namespace {

int CountBelow(const Object& object) {
  // Leaves out the object itself: two children, one with three of its own, make 5.
  int count = object.ChildCount();
  for (const auto& child : object.OwnedChildren()) count += CountBelow(*child);
  return count;
}

}  // namespace

Scene& Scene::Get() {
  // Never freed: at exit, the statics that components rely on would be gone before them.
  static Scene* const scene = new Scene;
  return *scene;
}

Scene::Scene() : m_Root(new Object("")) { SetScreenSize(kReferenceSize); }

int Scene::ObjectCount() const { return CountBelow(*m_Root); }

void Scene::SetScreenSize(Vec2 pixels) {
  // At least one pixel each way, so that no later division is by zero.
  m_ScreenSize = glm::max(pixels, Vec2{1});
  const Vec2 fit = m_ScreenSize / kReferenceSize;
  // Dividing by the smaller fit keeps the whole reference size visible: 2668 by 750 pixels fit 2
  // and 1 times, giving a layout of 2668 by 750 units.
  m_Root->sizeDelta = m_ScreenSize / std::min(fit.x, fit.y);
}

Affine Scene::WorldToScreen() const {
  const float scale = m_ScreenSize.x / m_Root->sizeDelta.x;
  // Layout y points up and pixel y down, hence the minus; the layout's origin lands in the middle
  // of the screen.
  return {{scale, 0}, {0, -scale}, m_ScreenSize * 0.5f};
}

void Scene::Enlist(Component& component) {
  m_Updating.emplace_back(&component);
  m_LateUpdating.emplace_back(&component);
}

// The lists are walked by index because a step may create more components.

void Scene::RunStarts() {
  for (size_t i = 0; i < m_Unstarted.size(); ++i) {
    Component* component = m_Unstarted[i].Get();
    // The exchange comes last, so a component that is not running is not marked as started.
    if (!component || !component->m_Running || std::exchange(component->m_Started, true)) continue;
    Guarded(*component, [component] { component->Start(); });
  }
  // Cleared after the walk, so components added by a `Start` are started in this same pass.
  m_Unstarted.clear();
}

void Scene::RunStep(std::vector<Ref<Component>>& list, void (Component::*step)(), bool Component::*wanted) {
  for (size_t i = 0; i < list.size(); ++i) {
    Component* component = list[i].Get();
    if (component && component->m_Running && component->m_Started) Guarded(*component, [&] { (component->*step)(); });
  }
  // The flag is read after the steps, so one that a step clears takes effect at once.
  std::erase_if(list, [wanted](const Ref<Component>& component) { return !component || !(*component.*wanted); });
}

void Scene::RunUpdates() { RunStep(m_Updating, &Component::Update, &Component::m_HasUpdate); }

void Scene::RunLateUpdates() { RunStep(m_LateUpdating, &Component::LateUpdate, &Component::m_HasLateUpdate); }

void Scene::RunRoutines() {
  for (size_t i = 0; i < m_Routines.size(); ++i) {
    // Refers to the run itself, not to its list slot, which may move when a step starts another
    // routine.
    RoutineRun& run = *m_Routines[i];
    if (run.lastFrame != Clock::FrameCount()) run.Step();
  }
}

void Scene::Bury(std::unique_ptr<Living> dead) { m_Graveyard.Bury(std::move(dead), Clock::FrameCount()); }

void Scene::FreeDestroyed() {
  std::erase_if(m_Routines, [](const auto& run) { return run->ended; });
  m_Graveyard.FreeShare(Clock::FrameCount());
}

void Scene::FreeAllDestroyed() {
  std::erase_if(m_Routines, [](const auto& run) { return run->ended; });
  m_Graveyard.FreeAll();
}

void Scene::ReportFocus(bool focused) {
  // An earlier component's handler may destroy a later one, so each is checked again just before
  // its call.
  for (const Ref<Component>& component : m_Root->GetAllInChildren<Component>()) {
    if (component && component->m_Running) Guarded(*component, [&] { component->OnApplicationFocus(focused); });
  }
}
