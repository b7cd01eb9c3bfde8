#pragma once

#include <array>
#include <vector>

#include "engine/draw/bitmap.h"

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

/// Draws the part of a mesh that lies in `rect` with smooth edges. An empty `picture` stands for plain white.
Bitmap Rasterize(const Mesh& mesh, const Rect& rect, int width, int height, const Bitmap& picture);
