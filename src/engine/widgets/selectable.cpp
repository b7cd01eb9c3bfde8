/*
 * Decides whether a control reacts, and eases its drawing scale towards the held or the resting
 * size.
 */
#include "engine/widgets/selectable.h"

#include "engine/base/clock.h"
#include "engine/widgets/graphic.h"

void Selectable::Describe(Schema& schema) {
  schema.Field("interactable", interactable).Field("pressedScale", pressedScale).Field("disabledTint", disabledTint);
}

bool Selectable::IsInteractable() const {
  // Starts at the control's own object, so a group there counts too.
  for (Ref<Object> holder = object(); holder; holder = holder->Parent()) {
    const CanvasGroup* group = holder->Peek<CanvasGroup>();
    if (group && !group->interactable) return false;
  }
  return interactable;
}

void Selectable::OnDisable() {
  // Otherwise a control switched off while held would come back pressed.
  m_Held = false;
  m_DrawScale = 1;
}

void Selectable::Update() {
  constexpr float kScalePerSecond = 1.2f;
  const float step = kScalePerSecond * Clock::RealDeltaTime();
  const float goal = m_Held ? pressedScale : 1;
  // Clamping the goal to one step either way cannot overshoot it: from 1 to 0.93 takes about 0.06
  // s.
  m_DrawScale = std::clamp(goal, m_DrawScale - step, m_DrawScale + step);
}
