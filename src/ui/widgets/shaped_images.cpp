/*
 * Builds the meshes of two images by hand: a frame around a hole, and a fan of triangles around a
 * centre.
 */
#include "ui/widgets/shaped_images.h"

#include <cmath>
#include <numbers>

REGISTER_COMPONENT(HightLinghtMask);
REGISTER_COMPONENT(CricleImage);

namespace {
const Vec2 kSpriteMiddle{0.5f};
}

void HightLinghtMask::Describe(Schema& schema) {
  Image::Describe(schema);
  schema.Field("mask", mask);
}

std::optional<Mesh> HightLinghtMask::BuildMesh(const Rect& rect) const {
  if (!mask || !mask->ActiveSelf()) return std::nullopt;
  // Brings the mask's world rectangle into this object's space, in which `rect` is given.
  const Rect hole = object()->LocalToWorld().Inverse().Bounds(mask->WorldRect());
  Mesh mesh;
  for (const Rect& r : {rect, hole}) {
    for (const Vec2 corner : {r.min, Vec2{r.min.x, r.max.y}, r.max, Vec2{r.max.x, r.min.y}}) {
      mesh.AddVertex(corner, kWhite, kSpriteMiddle);
    }
  }
  // Vertices 0 to 3 are the outer corners, 4 to 7 the hole's in the same order. Side 0 becomes
  // triangles 0, 1, 4 and 4, 1, 5.
  for (int outer = 0; outer < 4; ++outer) {
    const int next = (outer + 1) % 4;
    mesh.AddTriangle(outer, next, outer + 4);
    mesh.AddTriangle(outer + 4, next, next + 4);
  }
  return mesh;
}

void CricleImage::Describe(Schema& schema) {
  Image::Describe(schema);
  schema.Field("segements", segements);
}

std::optional<Mesh> CricleImage::BuildMesh(const Rect& rect) const {
  const int points = std::clamp(segements, 10, 100);
  Mesh mesh;
  mesh.AddVertex(Vec2{0}, kWhite, kSpriteMiddle);
  for (int i = 0; i < points; ++i) {
    const float angle = i * 2 * std::numbers::pi_v<float> / points;
    const Vec2 rim = Vec2{std::cos(angle), std::sin(angle)} / 2.0f;
    mesh.AddVertex(rim * rect.Size(), kWhite, kSpriteMiddle + rim);
    // Rim vertices start at 1, after the centre. With 30 points the last triangle is 30, 0, 1,
    // which closes the ellipse.
    mesh.AddTriangle(i + 1, 0, (i + 1) % points + 1);
  }
  return mesh;
}
