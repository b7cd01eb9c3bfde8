/*
 * Draws coloured, textured triangles into a bitmap with smooth edges. Corners are first moved into
 * the bitmap's pixels; then a few horizontal lines cut each row, and the lengths covered on them
 * give the triangle's share of a pixel. The shade times that share is added to what neighbours
 * left there, which sums up rightly only while triangles do not overlap.
 */
#include "engine/draw/mesh.h"

#include "engine/draw/blend.h"

namespace {

constexpr int kScansPerRow = 4;

using Triangle = std::array<Vertex, 3>;

/// Where a horizontal line enters and leaves a triangle; the second is smaller when it misses.
Vec2 SpanAt(const Triangle& triangle, float y) {
  Vec2 span{1e9f, -1e9f};
  for (int i = 0; i < 3; ++i) {
    const Vec2 a = triangle[i].position, b = triangle[(i + 1) % 3].position;
    // Skips edges that do not cross the line, level ones among them, which would divide by zero.
    if ((a.y <= y) == (b.y <= y)) continue;
    const float x = glm::mix(a.x, b.x, (y - a.y) / (b.y - a.y));
    span = {std::min(span[0], x), std::max(span[1], x)};
  }
  return span;
}

/// Premultiplied blue, green, red and alpha, from 0 to 255.
Vec4 Shade(const Triangle& triangle, Vec2 weights, const Bitmap& picture) {
  const auto mix = [&](auto field) {
    const auto first = triangle[0].*field;
    return first + (triangle[1].*field - first) * weights[0] + (triangle[2].*field - first) * weights[1];
  };
  Pixel sample = kUntinted;
  if (!picture.pixels.empty()) {
    const Vec2 uv = mix(&Vertex::uv);
    const Vec2 at = glm::clamp(Vec2{uv.x, 1 - uv.y} * picture.Size(), Vec2{0.5f}, picture.Size() - 0.5f);
    SampleRow(&sample, 1, picture, at, Vec2{0});
  }
  // Along the edges a pixel's centre may lie outside the triangle, where the weights carry colours
  // past those of the corners.
  const Color color = glm::clamp(mix(&Vertex::color), 0.0f, 1.0f);
  return Vec4{sample & 255, sample >> 8 & 255, sample >> 16 & 255, sample >> 24} * Vec4{color.b, color.g, color.r, 1} *
         color.a;
}

void AddTo(Pixel& pixel, Vec4 shade) {
  Pixel sum = 0;
  // Each channel stops at 255, as 200 + 100 would otherwise carry into the next one.
  for (int i = 0; i < 4; ++i) sum |= std::min<Pixel>((pixel >> 8 * i & 255) + std::lrint(shade[i]), 255) << 8 * i;
  pixel = sum;
}

/// Each pixel gets the share that the triangle covers added, so that neighbours join without a seam.
void AddTriangle(Bitmap& target, const Triangle& triangle, const Bitmap& picture) {
  const auto& [a, b, c] = triangle;
  const Affine fromWeights{b.position - a.position, c.position - a.position, a.position};
  if (fromWeights.Degenerate()) return;
  const Affine toWeights = fromWeights.Inverse();
  const bool flat = a.color == b.color && a.color == c.color && a.uv == b.uv && a.uv == c.uv;
  const Vec4 flatShade = Shade(triangle, Vec2{0}, picture);

  for (int y = 0; y < target.height; ++y) {
    Vec4 enters, leaves;
    float left = target.width, right = 0;
    for (int scan = 0; scan < kScansPerRow; ++scan) {
      const Vec2 span = SpanAt(triangle, y + (scan + 0.5f) / kScansPerRow);
      left = std::min(left, enters[scan] = span[0]);
      right = std::max(right, leaves[scan] = span[1]);
    }
    for (int x = std::max(left, 0.0f); x < right && x < target.width; ++x) {
      // A span from 2.25 to 3.5 covers 0.75 of pixel 2 and 0.5 of pixel 3; a missed line comes out
      // negative and counts as 0.
      const Vec4 covered = glm::max(glm::min(leaves, x + 1.0f) - glm::max(enters, static_cast<float>(x)), 0.0f);
      const Vec4 shade = flat ? flatShade : Shade(triangle, toWeights * (Vec2{x, y} + 0.5f), picture);
      AddTo(target.Row(y)[x], shade * glm::dot(covered, Vec4{1.0f / kScansPerRow}));
    }
  }
}

}  // namespace

Bitmap Rasterize(const Mesh& mesh, const Rect& rect, int width, int height, const Bitmap& picture) {
  Bitmap result(width, height);
  // The height is negative because y points up in the mesh while rows run downwards: the top of
  // `rect` becomes row 0.
  const Vec2 scale = Vec2{width, -height} / rect.Size();
  for (const auto& [a, b, c] : mesh.triangles) {
    Triangle triangle{mesh.vertices.at(a), mesh.vertices.at(b), mesh.vertices.at(c)};
    for (Vertex& vertex : triangle) vertex.position = (vertex.position - Vec2{rect.min.x, rect.max.y}) * scale;
    AddTriangle(result, triangle, picture);
  }
  return result;
}
