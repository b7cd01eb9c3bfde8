/*
 * Moves an object leg by leg along a path, and turns another at a steady rate. ChooseTarget takes
 * the next point from the route cursor and fixes one velocity for the whole leg; Update applies it
 * until the target is near, then asks for the next leg. Movement ends when ChooseTarget clears
 * isCanMove.
 */
#include "ui/effects/movers.h"

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/widgets/graphic.h"

REGISTER_COMPONENT(MoveByPath);
REGISTER_COMPONENT(RotationBack);

void MoveByPath::Describe(Schema& schema) {
  schema.Field("path", path).Field("obj", obj).Field("timeRange", timeRange);
  schema.Choice("moveType", moveType, {"Once", "Loop", "Rest"});
}

void MoveByPath::ChooseTarget() {
  const auto point = m_Route.Next(static_cast<int>(path.size()), moveType);
  isCanMove = isCanMove && point && obj;
  if (!isCanMove) return;
  _nowTarget = path[*point]->LocalPosition();
  // The time is drawn per leg whatever its length: 300 units in 3 seconds gives 100 units per
  // second.
  _nowSpeed = (_nowTarget - obj->LocalPosition()) / Random::Range(timeRange.x, timeRange.y);
  obj->SetEulerAngles({0, 0, Heading(-object()->LocalToWorld().Direction(_nowSpeed))});
}

void MoveByPath::Update() {
  if (!isCanMove) return;
  const Vec3 left = _nowTarget - obj->LocalPosition();
  if (glm::dot(left, left) <= glm::dot(_nowSpeed, _nowSpeed) * Clock::DeltaTime()) return ChooseTarget();
  obj->SetLocalPosition(obj->LocalPosition() + _nowSpeed * Clock::DeltaTime());
}

void RotationBack::Start() {
  if (const Ref<Graphic> graphic = TryGet<Graphic>()) graphic->raycastTarget = false;
}

void RotationBack::Update() {
  object()->localEulerAngles = glm::mod(object()->localEulerAngles + rotatSpeed * Clock::DeltaTime(), 360.0f);
}
