#pragma once

#include "engine/scene/schema.h"
#include "ui/effects/route.h"

/// One swimmer of a flock: the head steers for a point, and the followers copy its turns a little later.
class FlockItem : public Component {
 public:
  enum class FlockItemType { Head, Follow, None };

  void Describe(Schema& schema) override;

  /// Steers so as to reach a point in about `useTime` seconds, and tells its followers.
  void ChangeTarget(Vec3 newTarget, float useTime);
  void SetToFollow(const Ref<FlockItem>& headItem = nullptr, bool chckArrive = false);
  void SetTopHead(Action<Ref<FlockItem>> onArrived = nullptr);
  /// Follows `headItem`, reacting the later the further away that is now.
  void ChangeHead(const Ref<FlockItem>& headItem, float nerveLength);
  void ListenHead();
  void RemoveListen();

  Ref<FlockItem> head;
  FlockItemType type = FlockItemType::None;
  bool isCanMove = false;
  bool isCheckArriedTarget = true;
  /// The seconds that a turn takes.
  float changeStateNeedTime = 5;
  float reactionTime = 0;
  Vec3 speed{0};
  Vec3 target{0};
  Action<Ref<FlockItem>> onArrivedTarget;
  Event<> onMoveStateChange;

 private:
  void Start() override;
  void Update() override;
  void OnHeadTurned() { StartRoutine(React()); }
  Routine React();
  /// Swings its speed and its facing round to the speed that `wanted` gives at each step.
  void Turn(std::function<Vec3()> wanted);
};

/// Leads a flock's head along a route.
class FlockCtrl : public Component {
 public:
  using MoveType = RouteCursor::MoveType;

  void Describe(Schema& schema) override;

  /// Without items: every active one below its object.
  void SetAllItems(std::vector<Ref<FlockItem>> items = {});
  /// Without a valid index: the first item of type `Head`.
  void Sethead(int index = -1);
  void StartMove();

  std::vector<Vec3> targetPoss;
  MoveType moveType = MoveType::Loop;
  Vec2 timeRange{3, 5};
  /// How far a turn spreads through the flock in a second.
  float nerveLength = 100;

 private:
  void SteerToNextPoint();

  std::vector<Ref<FlockItem>> _allItem;
  Ref<FlockItem> _head;
  RouteCursor m_Route;
};

/// Starts the `FlockCtrl` of its object on a route of marker objects.
class FishFlockCtrl : public Component {
 public:
  void Describe(Schema& schema) override { schema.Field("targetPoss", targetPoss); }

  std::vector<Ref<Object>> targetPoss;

 private:
  void Start() override;
};
