/*
 * Draws a sprite or a plain rectangle, whole or partly filled. Draw settles the area first, then
 * takes one of three ways: the mesh from BuildMesh if there is one, else the sprite, else a flat
 * fill. A radial fill short of full becomes a fan of triangles, while a straight one goes to the
 * painter as a fraction of the rectangle.
 */
#include "engine/widgets/image.h"

#include <numbers>

#include "engine/draw/painter.h"

REGISTER_COMPONENT(Image);

namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

/// A fan from the middle of `rect` to its edges. Angles are in turns, anticlockwise from the right.
Mesh Fan(const Rect& rect, float start, float sweep) {
  constexpr float kStep = 1.0f / 8;  // Every corner is a whole number of these from the middle of an edge.
  Mesh mesh;
  const auto add = [&](Vec2 uv) { mesh.AddVertex(rect.min + rect.Size() * uv, kWhite, uv); };
  add(Vec2{0.5f});
  // The last step may be shorter: a sweep of 0.3 takes three, ending at 0.125, 0.25 and 0.3 turns.
  // A sweep of 0 adds no triangle.
  const int steps = static_cast<int>(std::ceil(std::abs(sweep) / kStep));
  for (int i = 0; i <= steps; ++i) {
    const float angle = kFullTurn * (start + std::copysign(std::min(i * kStep, std::abs(sweep)), sweep));
    const Vec2 ray{std::cos(angle), std::sin(angle)};
    // Dividing by the longer side pushes the ray out to the edge of the unit square: an eighth of
    // a turn lands on the corner (1, 1).
    add(0.5f + ray / (2 * std::max(std::abs(ray.x), std::abs(ray.y))));
    if (i > 0) mesh.AddTriangle(0, i, i + 1);
  }
  return mesh;
}

Rect FittedInto(const Rect& rect, Vec2 size) {
  const Vec2 room = rect.Size() / size;
  // The tighter side decides: a 50 by 50 sprite in 200 by 100 has room for 4 and 2 times its size,
  // and becomes 100 by 100.
  const Vec2 half = size * std::min(room.x, room.y) / 2.0f;
  return {rect.Center() - half, rect.Center() + half};
}

}  // namespace

void Image::Describe(Schema& schema) {
  Graphic::Describe(schema);
  schema.Field("sprite", sprite).Field("overrideSprite", overrideSprite).Field("preserveAspect", preserveAspect);
  schema.Choice("type", type, {"simple", "sliced", "filled"});
  schema.Field("fillAmount", fillAmount).Field("fillClockwise", fillClockwise);
  schema.Choice("fillMethod", fillMethod, {"horizontal", "vertical", "radial"});
  schema.Choice("fillOrigin", fillOrigin, {"left", "right", "bottom", "top"});
}

void Image::Draw(Painter& painter, const Rect& rect, Color tint) {
  const Sprite* shown = ShownSprite().get();
  const Rect area = shown && preserveAspect ? FittedInto(rect, shown->size) : rect;
  const Rect part = FilledPart();
  if (const std::optional<Mesh> mesh = BuildMesh(area)) {
    painter.DrawMesh(*mesh, shown, tint);
  } else if (shown) {
    painter.DrawSprite(*shown, area, tint, type != Type::Simple && !preserveAspect, part);
  } else {
    painter.Fill(area, tint, part);
  }
}

Vec2 Image::PreferredSize() const { return ShownSprite() ? ShownSprite()->size : Vec2{0}; }

void Image::SetNativeSize() {
  if (ShownSprite()) object()->SetSize(ShownSprite()->size);
}

std::optional<Mesh> Image::BuildMesh(const Rect& rect) const {
  // A full radial fill is drawn as an ordinary image, which can keep a sprite's corners.
  if (type != Type::Filled || fillMethod != FillMethod::Radial || fillAmount >= 1) return {};
  // In the order of FillOrigin, which indexes it: left, right, bottom, top.
  constexpr std::array kStartTurns{0.5f, 0.0f, 0.75f, 0.25f};
  return Fan(rect, kStartTurns[static_cast<int>(fillOrigin)], Clamp01(fillAmount) * (fillClockwise ? -1 : 1));
}

Rect Image::FilledPart() const {
  Rect part{Vec2{0}, Vec2{1}};
  if (type != Type::Filled || fillMethod == FillMethod::Radial) return part;
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  // A quarter filled from the right shows 0.75 to 1; from the left, 0 to 0.25.
  if (fillOrigin == (axis == 0 ? FillOrigin::Right : FillOrigin::Top)) {
    part.min[axis] = 1 - Clamp01(fillAmount);
  } else {
    part.max[axis] = Clamp01(fillAmount);
  }
  return part;
}
