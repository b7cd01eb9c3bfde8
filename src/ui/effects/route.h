#pragma once

#include <optional>

#include "engine/scene/object.h"

/// The order in which something visits the points of a route, setting out from point 0.
class RouteCursor {
 public:
  /// At the last point: stop, turn round, or head straight back to the first.
  enum class MoveType { Once, Loop, Rest };

  /// The next of `count` points; none when the route is over or has fewer than two.
  std::optional<int> Next(int count, MoveType moveType);

 private:
  int _nowPosIndex = 1;
  int m_Step = 1;
};

/// The turn about z, in degrees, that points an object's right axis along a direction.
float Heading(Vec2 direction);
/// The opposite: the direction of a turn.
Vec3 Towards(float degrees);
