/*
 * Keeps a component's callbacks and routines in step with whether its object is active.
 * FollowActivation compares the wanted state with m_Running and acts only on a difference, so it
 * may be called repeatedly.
 */
#include "engine/scene/component.h"

#include "engine/base/element.h"
#include "engine/scene/scene.h"

void Component::Destroy() {
  if (m_Dying) return;
  RunDestructionSteps();
  if (!Alive()) return;  // Its own steps destroyed the whole object.
  MarkDead();
  m_Object->Release(*this);
}

void Component::SetEnabled(bool enabled) {
  m_Enabled = enabled;
  FollowActivation();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (m_Dying || !m_Object->ActiveInHierarchy()) return {};
  const auto run = std::make_shared<RoutineRun>(std::move(routine), this);
  std::erase_if(m_Routines, [](const RoutineHandle& old) { return !old.Running(); });
  m_Routines.emplace_back(run);
  Scene::Get().m_Routines.push_back(run);
  // The first step runs at once, after the run is listed, so StopAllRoutines can already find it.
  run->Step();
  return RoutineHandle{run};
}

void Component::StopAllRoutines() {
  for (const RoutineHandle& routine : std::exchange(m_Routines, {})) routine.Stop();
}

void Component::ReadNested(const Element& element) {
  throw ContentError(element.where, "unexpected <" + element.tag + "> inside a component");
}

void Component::FollowActivation() {
  if (!m_Object->ActiveInHierarchy()) StopAllRoutines();
  if (!m_Awake && !m_Dying && m_Object->ActiveInHierarchy()) {
    m_Awake = true;
    Scene::Get().Enlist(*this);
    Guarded(*this, [this] { Awake(); });
  }
  // Worked out after Awake, which may itself have disabled or destroyed the component.
  const bool shouldRun = m_Awake && !m_Dying && ActiveAndEnabled();
  if (shouldRun == m_Running) return;
  m_Running = shouldRun;
  if (m_Running && !m_Started) Scene::Get().m_Unstarted.emplace_back(this);
  Guarded(*this, [this] { m_Running ? OnEnable() : OnDisable(); });
}

void Component::RunDestructionSteps() {
  if (std::exchange(m_Dying, true)) return;
  StopAllRoutines();
  // With m_Dying set this can only switch off, so OnDisable comes before OnDestroy.
  FollowActivation();
  if (m_Awake) Guarded(*this, [this] { OnDestroy(); });
}
