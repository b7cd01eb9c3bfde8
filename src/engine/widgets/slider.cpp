/*
 * Turns a pointer position along the track into a value, and the value into anchors of the fill
 * and the handle. Presses, drags and callers all change it through SetValue, while LateUpdate
 * shows it again each frame.
 */
#include "engine/widgets/slider.h"

#include <cmath>

REGISTER_COMPONENT(Slider);

// A progress bar is a slider that is not interactable, and should not look dimmed for that.
Slider::Slider() { disabledTint = kWhite; }

void Slider::Describe(Schema& schema) {
  Selectable::Describe(schema);
  schema.Field("value", m_Value).Field("minValue", minValue).Field("maxValue", maxValue);
  schema.Field("wholeNumbers", wholeNumbers).Field("fill", fill).Field("handle", handle);
  schema.Choice("direction", direction, {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"});
}

void Slider::OnDrag(const PointerEvent& pointer) {
  if (!IsInteractable()) return;
  // The handle is anchored within its parent, so that rectangle is the one to measure in.
  const Ref<Object> track = handle ? handle->Parent() : Ref<Object>(object());
  const Rect rect = track->LocalRect();
  const Vec2 local = track->LocalToWorld().Inverse() * pointer.position;
  // On a track from -100 to 100, a pointer at 50 gives 0.75. Results outside 0 to 1 are left to
  // the clamp in SetValue.
  const float along = (local - rect.min)[Axis()] / std::max(rect.Size()[Axis()], 1.0f);
  SetValue(Lerp(minValue, maxValue, Reversed() ? 1 - along : along));
}

void Slider::SetValue(float value, bool notify) {
  if (std::isnan(value)) value = minValue;
  // Rounds before clamping, so the ends of the range win even if they are not whole: with a
  // maximum of 2.5, 2.6 becomes 3 and then 2.5.
  value = std::max(minValue, std::min(wholeNumbers ? std::round(value) : value, maxValue));
  if (value == m_Value) return;
  m_Value = value;
  ShowValue();
  if (notify) onValueChanged(value);
}

float Slider::NormalizedValue() const {
  // An empty or inverted range counts as 0, which also avoids dividing by zero.
  return maxValue > minValue ? Clamp01((m_Value - minValue) / (maxValue - minValue)) : 0;
}

void Slider::ShowValue() const {
  const int axis = Axis();
  const float edge = Reversed() ? 1 - NormalizedValue() : NormalizedValue();
  if (fill) {
    // At 0.3 the fill spans 0 to 0.3; reversed, the edge is at 0.7 and the fill spans 0.7 to 1.
    fill->anchorMin[axis] = Reversed() ? edge : 0;
    fill->anchorMax[axis] = Reversed() ? 1 : edge;
  }
  if (handle) handle->anchorMin[axis] = handle->anchorMax[axis] = edge;
}
