#pragma once

#include "engine/scene/schema.h"
#include "ui/effects/route.h"

/// Walks an object along marker points that share its parent, turned so that art drawn facing left looks ahead.
class MoveByPath : public Component {
 public:
  using MoveType = RouteCursor::MoveType;

  void Describe(Schema& schema) override;

  std::vector<Ref<Object>> path;
  Ref<Object> obj;
  /// The shortest and the longest time of a leg.
  Vec2 timeRange{3, 5};
  MoveType moveType = MoveType::Loop;
  bool isCanMove = true;

 private:
  void Start() override { ChooseTarget(); }
  void Update() override;
  void ChooseTarget();

  RouteCursor m_Route;
  Vec3 _nowTarget{0};
  Vec3 _nowSpeed{0};
};

/// Turns its object steadily, as the rays behind a prize do.
class RotationBack : public Component {
 public:
  void Describe(Schema& schema) override { schema.Field("rotatSpeed", rotatSpeed); }

  /// Degrees per second.
  Vec3 rotatSpeed{0, 0, 30};

 private:
  void Start() override;
  void Update() override;
};
