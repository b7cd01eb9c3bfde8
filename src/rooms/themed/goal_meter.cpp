/*
 * Writes a goal as text and slides its bar, if there is one, to the matching fraction, such as 0.5
 * for 15 of 30.
 */
#include "rooms/themed/goal_meter.h"

#include <fmt/core.h>

#include "ui/animation/value_tween.h"

REGISTER_COMPONENT(GoalMeter);

void GoalMeter::Show(GoalProgress goal, bool animated) {
  constexpr float kFillTime = 0.5f;
  tip->text = fmt::format("{}/{}", goal.have, goal.need);
  if (!progress) return;
  // A fill still running would go on pulling the bar towards its old value.
  StopAllRoutines();
  SampleTweenVaule::FloatTween(this, progress->Value(), static_cast<float>(goal.have) / goal.need,
                               animated ? kFillTime : 0, [this](float value) { progress->SetValue(value); });
}
