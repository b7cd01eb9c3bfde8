/*
 * Builds, inverts and measures plane mappings held as two axes and an origin. The determinant of
 * the axes decides whether an inverse exists.
 */
#include "engine/base/math.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace {
float Determinant(const Affine& m) { return m.xAxis.x * m.yAxis.y - m.yAxis.x * m.xAxis.y; }
}  // namespace

Affine Affine::From(Vec2 position, Vec3 eulerAngles, Vec2 scale) {
  if (eulerAngles == Vec3{0}) return {{scale.x, 0}, {0, scale.y}, position};
  const Vec3 cosine = glm::cos(glm::radians(eulerAngles));
  const float sine = std::sin(glm::radians(eulerAngles.z));
  // The squeeze follows the turn about z, so 60 degrees about y halves the width as seen, however
  // the shape is turned.
  const Vec2 squeeze{cosine.y, cosine.x};
  return {Vec2{cosine.z, sine} * squeeze * scale.x, Vec2{-sine, cosine.z} * squeeze * scale.y, position};
}

bool Affine::Degenerate() const { return std::abs(Determinant(*this)) < 1e-10f; }

Affine Affine::Inverse() const {
  if (Degenerate()) return {Vec2{0}, Vec2{0}, Vec2{0}};
  const float determinant = Determinant(*this);
  Affine inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant};
  inverse.origin = -inverse.Direction(origin);
  return inverse;
}

Rect Affine::Bounds(const Rect& rect) const {
  const Vec2 center = *this * rect.Center();
  const Vec2 half = rect.Size() * 0.5f;
  // Absolute values cover all four corners: a 2 by 2 square turned by 45 degrees reaches about
  // 1.41 each way.
  const Vec2 reach = glm::abs(xAxis * half.x) + glm::abs(yAxis * half.y);
  return {center - reach, center + reach};
}
