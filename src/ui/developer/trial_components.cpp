/*
 * Holds four independent trial components: a swipe that turns an object, copies laid out on a
 * circle or a spiral, a line chart built from thin images, and a placement relative to another
 * object. They share no state. The layouts work in polar terms, with Towards giving the direction
 * for an angle and Heading the angle of a direction.
 */
#include "ui/developer/trial_components.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include <fmt/core.h>
#include "core/util.h"
#include "engine/animation/tween.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "ui/copies.h"
#include "ui/effects/route.h"

REGISTER_COMPONENT(DragTest);
REGISTER_COMPONENT(CreatPointOnSphere);
REGISTER_COMPONENT(DrawChartLine);
REGISTER_COMPONENT(RotateAround);

void DragTest::Describe(Schema& schema) {
  schema.Field("go_bg", go_bg).Field("drag_angle", drag_angle).Field("drag_time", drag_time);
}

void DragTest::Update() {
  constexpr float kSwipeShareOfScreen = 0.05f;
  const float x = Input::Pointer().screenPosition.x;
  if (Input::PointerPressed()) m_PressX = x;
  if (!Input::PointerHeld()) m_PressX.reset();
  // A swipe has to cover more than a twentieth of the screen's width: over 50 on a screen 1000
  // wide. A release has already cleared the press above, so movement in that frame no longer
  // counts.
  if (!m_PressX || std::abs(x - *m_PressX) <= Scene::Get().ScreenSize().x * kSwipeShareOfScreen) return;

  // Clearing the press here limits each press to one turn, however far the pointer goes on.
  const bool right = x > *std::exchange(m_PressX, std::nullopt);
  Util::Log(right ? "right" : "left");
  Tween::LocalRotateTo(go_bg, go_bg->localEulerAngles + Vec3{0, 0, right ? -drag_angle : drag_angle}, drag_time);
}

void CreatPointOnSphere::Describe(Schema& schema) {
  schema.Field("go_", go_).Field("radius", radius).Field("angle_r", angle_r);
}

void CreatPointOnSphere::Start() {
  // A step of 0 or less places nothing, where it would otherwise loop without end. A step of 20
  // gives 18 copies; a step of 100 gives four, at 360, 260, 160 and 60.
  for (float degrees = 360; degrees > 0 && angle_r > 0; degrees -= angle_r) Place(degrees, radius);
}

void CreatPointOnSphere::CreateSpiral() {
  constexpr int kCopies = 120;
  // Angle and distance grow together: with a step of 20 the spiral makes 2400 degrees, or six and
  // two thirds turns, and copy 60 lies at half the radius.
  for (int i = 1; i <= kCopies; ++i) Place(i * angle_r, radius * i / kCopies);
}

float CreatPointOnSphere::LookAtAngle(Vec3 from, Vec3 to) { return Heading(to - from); }

void CreatPointOnSphere::Place(float degrees, float distance) {
  // In its own space, so that a screen that is still zooming in gets its circle at the size it will have.
  const Vec3 place = distance * Towards(degrees);
  const Ref<Object> copy = ShowCopy(go_, object());
  copy->SetLocalPosition(place);
  copy->SetEulerAngles({0, 0, LookAtAngle(Vec3{0}, place)});
}

void DrawChartLine::DrawLine(const std::vector<int>& values, float width, float height) {
  constexpr float kThickness = 3;
  // Removes every child, so the object should hold nothing but the chart. With fewer than two
  // values it stays empty.
  Clearn();
  if (values.size() < 2) return;
  const auto range = std::ranges::minmax(values);
  const auto point = [&](size_t i) {
    const Vec2 share{float(i) / (values.size() - 1),
                     (float(values[i]) - range.min) / std::max(float(range.max) - range.min, 1.0f)};
    // Measured from the middle of the screen. For 10, 20, 30 with width 0.8, height 0.5 and
    // `yStartPos` 0.1, the shares are (-0.4, -0.4), (0, -0.15) and (0.4, 0.1).
    return Scene::Get().Root().Size() * Vec2{(share.x - 0.5f) * width, yStartPos - 0.5f + share.y * height};
  };
  for (size_t i = 1; i < values.size(); ++i) {
    const Ref<Object> segment = Object::Create("Segment", object());
    segment->Add<Image>();
    // With the pivot at the middle of its left edge, the segment starts at the earlier point and
    // turns about it, so its far end meets the next point.
    segment->pivot = {0, 0.5f};
    segment->sizeDelta = {glm::distance(point(i - 1), point(i)), kThickness};
    segment->SetPosition({point(i - 1), 0});
    segment->SetEulerAngles({0, 0, Heading(point(i) - point(i - 1))});
  }
}

void RotateAround::Describe(Schema& schema) {
  schema.Field("aroundPoint", aroundPoint).Field("aroundRadius", aroundRadius);
  schema.Field("MouseSensitivity", MouseSensitivity);
}

void RotateAround::Start() {
  const Vec3 angles = glm::radians(aroundPoint->EulerAngles());
  const Vec2 forward{std::sin(angles.y) * std::cos(angles.x), -std::sin(angles.x)};
  object()->SetPosition({forward * aroundRadius, aroundPoint->Position().z});
  // Without this, the first Update would log the pointer's whole position as a move.
  m_LastPointer = Input::Pointer().position;
}

void RotateAround::Update() {
  const Vec2 pointer = Input::Pointer().position;
  const Vec2 move = (pointer - std::exchange(m_LastPointer, pointer)) * -MouseSensitivity;
  if (move != Vec2{0}) Util::Log(fmt::format("Mouse X {}, Mouse Y {}", move.x, move.y));
}
