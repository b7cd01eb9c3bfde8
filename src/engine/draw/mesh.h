#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"

struct Vertex {
  /// In the object's own space.
  Vec2 position{0};
  Color color = kWhite;
  /// A point of the sprite: (0, 0) is its bottom left corner and (1, 1) its top right.
  Vec2 uv{0.5f};
};

/// Triangles that do not overlap.
struct Mesh {
  void AddVertex(Vec2 position, Color color, Vec2 uv) { vertices.push_back({position, color, uv}); }
  void AddTriangle(int a, int b, int c) { triangles.push_back({a, b, c}); }

  std::vector<Vertex> vertices;
  std::vector<std::array<int, 3>> triangles;
};
