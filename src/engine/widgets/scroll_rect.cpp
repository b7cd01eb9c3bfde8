/*
 * Moves the content by changing its anchored position, and measures each move against the range in
 * which the content still covers the viewport. Drags move it directly, while LateUpdate derives a
 * velocity from the movement; once the drag is over, Coast uses up that velocity and pulls the
 * content back from beyond its ends. The wheel and ScrollTo stop any coasting and stay within the
 * range. LateUpdate also compares positions between frames, so listeners hear of a movement
 * whatever caused it.
 */
#include "engine/widgets/scroll_rect.h"

#include <cmath>

#include "engine/base/clock.h"

REGISTER_COMPONENT(ScrollRect);

namespace {
constexpr float kSpeedLeftAfterASecond = 0.1f;
constexpr float kRestingSpeed = 8;
constexpr float kSpringRate = 12;
constexpr float kPullPastEnd = 0.35f;
constexpr float kWheelStep = 110;
}  // namespace

void ScrollRect::Describe(Schema& schema) {
  schema.Field("content", content).Field("horizontal", horizontal).Field("vertical", vertical);
  schema.Field("elastic", elastic);
}

Rect ScrollRect::Range() const {
  const Rect view = content->Parent()->LocalRect();
  const Rect shown = content->LocalToParentIn(view).Bounds(content->LocalRect());
  const Vec2 slack = glm::max(shown.Size() - view.Size(), Vec2{0});
  // The anchored position that would bring the two top left corners together. From there the
  // content may go left and up by its slack: 1000 high in a view of 400, it has 600 to move.
  // Without slack the range is a single point.
  const Vec2 topLeft = content->anchoredPosition + Vec2{view.min.x - shown.min.x, view.max.y - shown.max.y};
  return {topLeft - Vec2{slack.x, 0}, topLeft + Vec2{0, slack.y}};
}

Vec2 ScrollRect::Overshoot() const {
  const Rect range = Range();
  // Signed, and zero on an axis that does not scroll, so subtracting it leads back to the nearest
  // end.
  return (content->anchoredPosition - glm::clamp(content->anchoredPosition, range.min, range.max)) * Axes();
}

Vec2 ScrollRect::ToViewport(Vec2 worldDelta) const {
  return content->Parent()->LocalToWorld().Inverse().Direction(worldDelta) * Axes();
}

void ScrollRect::MoveWithinRange(Vec2 delta) {
  content->anchoredPosition += delta;
  // Has to follow the move, because the overshoot is measured from the new position.
  content->anchoredPosition -= Overshoot();
  StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
  m_Dragging = true;
  StopMovement();
}

void ScrollRect::OnDrag(const PointerEvent& pointer) {
  if (!content) return;
  Vec2 delta = ToViewport(pointer.delta);
  const Vec2 overshoot = Overshoot();
  for (int axis : {0, 1}) {
    // Equal signs mean a pull further out, which is damped: 10 units become 3.5. The way back is
    // not damped.
    if (delta[axis] * overshoot[axis] > 0) delta[axis] *= kPullPastEnd;
  }
  content->anchoredPosition += delta;
  if (!elastic) content->anchoredPosition -= Overshoot();
}

void ScrollRect::OnWheel(float notches) {
  if (content) MoveWithinRange(vertical ? Vec2{0, -notches * kWheelStep} : Vec2{notches * kWheelStep, 0});
}

Vec2 ScrollRect::NormalizedPosition() const {
  const Rect range = Range();
  // The largest x shows the left end and the largest y the bottom end, hence the subtraction from
  // the maximum. The divisor is at least 1, so content that cannot move gives no division by zero.
  return (range.max - content->anchoredPosition) / glm::max(range.Size(), Vec2{1});
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
  const Rect range = Range();
  content->anchoredPosition.x = Lerp(range.max.x, range.min.x, position);
  m_Velocity.x = 0;
}

void ScrollRect::ScrollTo(const Object& target) {
  MoveWithinRange(ToViewport(content->Parent()->WorldRect().Center() - target.WorldRect().Center()));
}

void ScrollRect::Coast(float seconds) {
  content->anchoredPosition += m_Velocity * seconds;
  // The power makes the slowing independent of the frame rate: a speed of 1000 is 100 after one
  // second, however many frames that took.
  m_Velocity *= std::pow(kSpeedLeftAfterASecond, seconds);
  const Vec2 overshoot = Overshoot();
  for (int axis : {0, 1}) {
    if (overshoot[axis] != 0 || std::abs(m_Velocity[axis]) < kRestingSpeed) m_Velocity[axis] = 0;
  }
  const bool snap = !elastic || glm::length(overshoot) < 0.5f;
  // A frame of 1/60 s takes back a fifth of the overshoot. The clamp keeps a frame longer than
  // 1/12 s from throwing the content past the end, and the snap below half a unit lets the
  // movement finish.
  content->anchoredPosition -= overshoot * (snap ? 1 : Clamp01(kSpringRate * seconds));
}

void ScrollRect::LateUpdate() {
  const float seconds = Clock::RealDeltaTime();
  if (!content || seconds <= 0) return;
  // Ends the drag even if no OnEndDrag arrives.
  m_Dragging = m_Dragging && Input::PointerHeld();
  if (m_Dragging) {
    // Averaged with the earlier velocity to smooth out uneven frames. Holding still halves it each
    // frame, so a pause before letting go leaves little fling.
    m_Velocity = glm::mix(m_Velocity, (content->anchoredPosition - m_LastPosition) * Axes() / seconds, 0.5f);
  } else {
    Coast(seconds);
  }
  if (m_LastPosition == content->anchoredPosition) return;
  m_LastPosition = content->anchoredPosition;
  onValueChanged(NormalizedPosition());
}
