/*
 * Works out which route point comes next and converts between directions and angles in degrees.
 */
#include "ui/effects/route.h"

#include <cmath>
#include <glm/trigonometric.hpp>

std::optional<int> RouteCursor::Next(int count, MoveType moveType) {
  if (count < 2 || (_nowPosIndex >= count && moveType == MoveType::Once)) return std::nullopt;
  if (_nowPosIndex >= count) {
    m_Step = moveType == MoveType::Loop ? -1 : 1;
    _nowPosIndex = moveType == MoveType::Loop ? count - 2 : 0;
  } else if (_nowPosIndex < 0) {
    _nowPosIndex = m_Step = 1;
  }
  // Returns the old index and stores the following one. With three points Loop yields 1, 2, 1, 0,
  // 1 and Rest yields 1, 2, 0, 1.
  return std::exchange(_nowPosIndex, _nowPosIndex + m_Step);
}

float Heading(Vec2 direction) { return glm::degrees(std::atan2(direction.y, direction.x)); }

Vec3 Towards(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)), 0}; }
