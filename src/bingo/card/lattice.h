#pragma once

#include <optional>

#include "engine/input/input.h"

/// A point of a lattice.
struct GirdNode {
  int hori = 0;
  int vert = 0;
  Vec3 pos{0};
};

/// A plain lattice of positions, numbered column by column from the lower left.
struct Gird {
  int Count() const { return horiCount * vertCount; }
  Vec3 GetPos(int hori, int vert) const { return startPos + Vec3{spacing * Vec2{hori, vert}, 0}; }
  Vec3 GetPos(int index) const { return GetPos(index / vertCount, index % vertCount); }
  std::vector<Vec3> RandomPositions(int count) const;

  int horiCount = 0;
  int vertCount = 0;
  Vec2 spacing{0};
  Vec3 startPos{0};
};

/// A lattice over its object's rectangle that can be tapped. It is kept in the object's own space, so it follows when
/// the object moves or is scaled.
class SuperGird : public Component, public PressHandler {
 public:
  /// The counts are of lines; `startPos` is the lower left point.
  void InitGird(int horiCount, int vertCount, float width, float height, Vec3 startPos);
  void ReInitGirdPos(Vec3 startPos) { m_Lattice.startPos = startPos; }
  /// A point, with its place in the world; none outside the lattice.
  std::optional<GirdNode> PointAt(int hori, int vert) const;
  /// Adds the lines as children.
  virtual void DrawGrid(Color color);

  int hc() const { return m_Lattice.horiCount; }
  int vc() const { return m_Lattice.vertCount; }
  float w() const { return m_Lattice.spacing.x; }
  float h() const { return m_Lattice.spacing.y; }

  void OnPointerDown(const PointerEvent& pointer) override { m_PreesDownPos = pointer.screenPosition; }
  void OnPointerUp(const PointerEvent& pointer) override;

  /// Gets the lattice point that a tap was close to.
  Action<int, int> onGirdClick;
  /// How close that is, in spacings.
  Vec2 missRange{0.3f};

 protected:
  /// `place` counts spacings from the lower left point.
  virtual void ExecuteClick(Vec2 place);

  Gird m_Lattice;

 private:
  Vec2 m_PreesDownPos{0};
};
