/*
 * Adds dragging, flinging, the wheel and a vertical spring to the recycling list. Input sets
 * _nowSpeed, and Scroll splits the distance into base-class moves, which report through
 * OnMoveStateChange whether an end was reached. Once no drag is going on, ChildLateUpdate lets the
 * speed die away and then pulls a vertical list back into place.
 */
#include "ui/list/recycling_scroll.h"

#include <cmath>

#include "engine/base/clock.h"

REGISTER_COMPONENT(FixCountScrollRect);

namespace {
constexpr float kSpeedKeptPerFrame = 0.9f;
constexpr float kRestingSpeed = 0.1f;
constexpr float kToleratedGap = 0.2f;
constexpr float kSpringRate = 10;
constexpr float kSpeedPerWheelNotch = 14;
}  // namespace

// Reaches 1 when the stretch is half the view: 100 in a view of 500 gives 0.4, so GetMoveEndSpeed
// lets 0.6 of the drag through.
float FixCountScrollRect::RubberDelta(float overStretching, float viewSize) {
  return std::clamp(2 * overStretching / viewSize, -1.0f, 1.0f);
}

// InitFixCountScorll reaches this override too, so any rebuild ends a running fling.
void FixCountScrollRect::ReInit() {
  FixCountScorll::ReInit();
  _nowSpeed = 0;
}

void FixCountScrollRect::OnDrag(const PointerEvent& pointer) {
  if (childItems().empty()) return;
  const float delta = object()->LocalToWorld().Inverse().Direction(pointer.delta)[Axis()];
  _nowSpeed = _isMoveEnd ? GetMoveEndSpeed(delta) : delta;
  Scroll(_nowSpeed);
}

void FixCountScrollRect::OnEndDrag(const PointerEvent&) { _isDraging = _isMoveEnd = false; }

void FixCountScrollRect::OnWheel(float notches) {
  // A flag left over from an earlier end would make ChildLateUpdate drop the new speed.
  _isMoveEnd = false;
  _nowSpeed += notches * (Axis() == 0 ? kSpeedPerWheelNotch : -kSpeedPerWheelNotch);
}

void FixCountScrollRect::Scroll(float distance) {
  // A distance of 250 with rows of 120 becomes 3 moves; a distance of zero gives no steps, so
  // nothing is divided by zero.
  const int steps = static_cast<int>(std::ceil(std::abs(distance) / _childSize[Axis()]));
  for (int i = 0; i < steps; ++i) Move(Vec3{distance / steps});
}

float FixCountScrollRect::GetMoveEndSpeed(float offset) const {
  if (Axis() == 0) return offset;
  const float stretch = !ItemCountIsEnough() ? std::abs(GapAtStart()) : offset > 0 ? GapAtEnd() : GapAtStart();
  return offset * (1 - RubberDelta(stretch, _activeSize.y));
}

float FixCountScrollRect::Stretching() const {
  // Negative moves the rows down, positive up. A short list normally has room after its last row,
  // so that gap counts only when the rows are enough.
  if (GapAtEnd() > kToleratedGap && ItemCountIsEnough()) return -GapAtEnd();
  if (GapAtStart() > kToleratedGap) return GapAtStart();
  // Rows that are not enough to recycle may still be taller than the view, and the last one must stay in reach.
  if (GapAtEnd() > kToleratedGap && GapAtStart() < -kToleratedGap) return std::max(GapAtStart(), -GapAtEnd());
  return 0;
}

void FixCountScrollRect::ChildLateUpdate() {
  if (!canMove || _isDraging || childItems().empty()) return;
  if (std::abs(_nowSpeed) >= kRestingSpeed) {
    _nowSpeed *= kSpeedKeptPerFrame;
    if (_isMoveEnd || std::abs(_nowSpeed) < 1) _nowSpeed = 0;
    Scroll(_nowSpeed);
  } else if (Axis() == 1) {
    // Closes a share of the gap, a tenth in a frame of 0.01 seconds; the clamp keeps a long frame
    // from overshooting.
    Scroll(Stretching() * Clamp01(Clock::DeltaTime() * kSpringRate));
  }
}
