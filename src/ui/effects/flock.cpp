/*
 * Moves swimmers by a speed that a tween swings round to a wanted one. FlockCtrl picks a head and
 * sends it to the next route point on each arrival; the head raises onMoveStateChange, and its
 * followers wait for their reaction time before they swing to its speed. FishFlockCtrl reads the
 * route from markers and starts it all. A follower listens to one head at a time, so a change of
 * head has to unsubscribe before the field is overwritten.
 */
#include "ui/effects/flock.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "ui/animation/value_tween.h"

REGISTER_COMPONENT(FlockItem);
REGISTER_COMPONENT(FlockCtrl);
REGISTER_COMPONENT(FishFlockCtrl);

namespace {

// The remainder lies between -180 and 180, so the turn takes the shorter way. From 350 to 10 is
// +20, and half of it gives 360; the result is not wrapped.
float TurnPartWay(float from, float to, float fraction) { return from + std::remainder(to - from, 360.0f) * fraction; }

}  // namespace

void FlockItem::Describe(Schema& schema) {
  schema.Choice("type", type, {"Head", "Follow", "None"}).Field("changeStateNeedTime", changeStateNeedTime);
}

void FlockItem::Start() {
  if (type == FlockItemType::Follow) isCheckArriedTarget = false;
}

void FlockItem::Update() {
  if (!isCanMove) return;
  const Vec3 position = object()->LocalPosition(), step = speed * Clock::DeltaTime();
  // Arrival means that less than one step is left: at a speed of 100 and a frame of 0.02 seconds,
  // less than 2 units. That frame makes no step, and a swimmer at rest does not arrive.
  if (isCheckArriedTarget && glm::distance(position, target) < glm::length(step)) return onArrivedTarget(this);
  object()->SetLocalPosition(position + step);
}

void FlockItem::ChangeTarget(Vec3 newTarget, float useTime) {
  target = newTarget;
  // Worked out anew at each step from where the swimmer is by then, since it moves on while
  // turning. With 300 units left and 3 seconds, the speed is 100.
  Turn([this, newTarget, useTime] { return (newTarget - object()->LocalPosition()) / useTime; });
  onMoveStateChange();
}

Routine FlockItem::React() {
  co_await Seconds(reactionTime);
  // The head's speed is read during the turn, not when the signal came, so the follower also picks
  // up changes the head is still making. Without a head it keeps its own speed.
  Turn([this] { return head ? head->speed : speed; });
}

void FlockItem::Turn(std::function<Vec3()> wanted) {
  // A zero speed has no heading to swing from, so it takes one from the object's rotation.
  if (speed == Vec3{0}) speed = Towards(object()->localEulerAngles.z);
  SampleTweenVaule::FloatTween(this, 0, 1, changeStateNeedTime, [this, wanted](float fraction) {
    const Vec3 goal = wanted();
    // Each step starts from the heading reached so far, so the fractions build on each other; at 1
    // the goal is met exactly. The length of the goal applies from the first step, and only the
    // direction is eased.
    speed = Towards(TurnPartWay(Heading(speed), Heading(goal), fraction)) * glm::length(goal);
    float& facing = object()->localEulerAngles.z;
    facing = TurnPartWay(facing, Heading(-goal), fraction);
  });
}

void FlockItem::SetToFollow(const Ref<FlockItem>& headItem, bool chckArrive) {
  type = FlockItemType::Follow;
  onArrivedTarget = nullptr;
  // A head that becomes a follower lets go of its own followers; they have to be given a new head.
  onMoveStateChange.Clear();
  isCheckArriedTarget = chckArrive;
  RemoveListen();
  head = headItem;
  ListenHead();
}

void FlockItem::SetTopHead(Action<Ref<FlockItem>> onArrived) {
  RemoveListen();
  type = FlockItemType::Head;
  isCheckArriedTarget = true;
  onArrivedTarget = std::move(onArrived);
}

void FlockItem::ChangeHead(const Ref<FlockItem>& headItem, float nerveLength) {
  RemoveListen();
  head = headItem;
  // Taken once from the present distance: 50 units at a nerve length of 100 wait half a second.
  reactionTime = glm::distance(object()->LocalPosition(), head->object()->LocalPosition()) / nerveLength;
  ListenHead();
}

void FlockItem::ListenHead() {
  if (head) head->onMoveStateChange += Bind(&FlockItem::OnHeadTurned);
}

void FlockItem::RemoveListen() {
  if (head) head->onMoveStateChange -= Bind(&FlockItem::OnHeadTurned);
}

void FlockCtrl::Describe(Schema& schema) {
  schema.Field("targetPoss", targetPoss).Field("timeRange", timeRange).Field("nerveLength", nerveLength);
  schema.Choice("moveType", moveType, {"Once", "Loop"});
}

void FlockCtrl::SetAllItems(std::vector<Ref<FlockItem>> items) {
  _allItem = items.empty() ? object()->GetAllInChildren<FlockItem>() : std::move(items);
}

void FlockCtrl::Sethead(int index) {
  const auto isHead = [](const Ref<FlockItem>& item) { return item->type == FlockItem::FlockItemType::Head; };
  const bool valid = index >= 0 && index < std::ssize(_allItem);
  const auto chosen = valid ? _allItem.begin() + index : std::ranges::find_if(_allItem, isHead);
  if (chosen == _allItem.end()) return;

  // The old head is demoted before the loop below, which skips heads, so it too is tied to the new
  // one and gets its reaction time.
  if (_head && _head != *chosen) _head->SetToFollow(*chosen);
  _head = *chosen;
  _head->SetTopHead(Bind([this](const Ref<FlockItem>&) { SteerToNextPoint(); }));
  for (const Ref<FlockItem>& item : _allItem) {
    if (!isHead(item)) item->ChangeHead(_head, nerveLength);
  }
}

void FlockCtrl::StartMove() {
  if (!_head) return;
  m_Route = {};
  SteerToNextPoint();
  for (const Ref<FlockItem>& item : _allItem) item->isCanMove = true;
}

void FlockCtrl::SteerToNextPoint() {
  // When the route gives no further point, the head keeps its last target and no turn is
  // signalled.
  if (const auto point = m_Route.Next(static_cast<int>(targetPoss.size()), moveType)) {
    _head->ChangeTarget(targetPoss[*point], Random::Range(timeRange.x, timeRange.y));
  }
}

void FishFlockCtrl::Start() {
  if (targetPoss.empty()) return;
  const Ref<FlockCtrl> flock = Get<FlockCtrl>();
  flock->SetAllItems();
  // Items come before the head, which is chosen among them, and StartMove does nothing without a
  // head.
  flock->Sethead();
  flock->targetPoss.clear();
  // Swimmers move in local positions, so the markers need the same parent space as they have.
  // Later moves of a marker have no effect.
  for (const Ref<Object>& marker : targetPoss) flock->targetPoss.push_back(marker->LocalPosition());
  flock->StartMove();
}
