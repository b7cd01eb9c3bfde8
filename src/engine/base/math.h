#pragma once

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

/// Red, green, blue and alpha from 0 to 1, not premultiplied.
using Color = glm::vec4;
inline const Color kWhite{1, 1, 1, 1};

inline float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

/// The value a fraction `t` of the way from `from` to `to`; `t` is clamped to 0..1.
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return t >= 1 ? to : from + (to - from) * Clamp01(t);
}

/// An axis-aligned rectangle.
struct Rect {
  Vec2 min{0};
  Vec2 max{0};

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
  bool operator==(const Rect&) const = default;
};

/// A mapping of the plane that may move, turn and scale.
struct Affine {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin{0};

  /// A turn about x or y is seen from straight ahead, as a squeeze. Angles are in degrees.
  static Affine From(Vec2 position, Vec3 eulerAngles, Vec2 scale);

  Vec2 Direction(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
  Vec2 operator*(Vec2 point) const { return Direction(point) + origin; }
  Affine operator*(const Affine& inner) const {
    return {Direction(inner.xAxis), Direction(inner.yAxis), *this * inner.origin};
  }
  bool operator==(const Affine&) const = default;

  /// True when the plane is flattened to a line or a point, as by a scale of zero.
  bool Degenerate() const;
  /// A degenerate mapping has no inverse; the result then maps everything to the origin.
  Affine Inverse() const;
  /// The smallest axis-aligned rectangle around the mapped one.
  Rect Bounds(const Rect& rect) const;
};
