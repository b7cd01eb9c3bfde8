/*
 * Turns taps on an object's rectangle into lattice points and can draw the lattice. OnPointerUp
 * sorts out drags, converts the tap to spacings from the lower left point and passes it to the
 * virtual ExecuteClick, where a subclass may read it differently.
 */
#include "bingo/card/lattice.h"

#include <glm/vector_relational.hpp>

#include "core/common_tools.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"

std::vector<Vec3> Gird::RandomPositions(int count) const {
  std::vector<Vec3> positions;
  for (const int index : CommonTools::RandomCreateIndex(count, 0, Count())) positions.push_back(GetPos(index));
  return positions;
}

// `width` and `height` are those of one mesh, not of the whole lattice.
void SuperGird::InitGird(int horiCount, int vertCount, float width, float height, Vec3 startPos) {
  m_Lattice = {horiCount, vertCount, {width, height}, startPos};
}

std::optional<GirdNode> SuperGird::PointAt(int hori, int vert) const {
  if (hori < 0 || hori >= hc() || vert < 0 || vert >= vc()) return std::nullopt;
  return GirdNode{hori, vert, {object()->LocalToWorld() * Vec2{m_Lattice.GetPos(hori, vert)}, 0}};
}

void SuperGird::DrawGrid(Color color) {
  const auto addLine = [&](Vec3 from, Vec3 to) {
    const Ref<Object> line = Object::Create("Line", object());
    line->Add<Image>()->color = color;
    // A line has no extent across its direction, so the lower limit of 1 gives it its thickness.
    line->sizeDelta = glm::max(Vec2{to - from}, Vec2{1});
    line->SetLocalPosition((from + to) / 2.0f);
  };
  for (int hori = 0; hori < hc(); ++hori) addLine(m_Lattice.GetPos(hori, 0), m_Lattice.GetPos(hori, vc() - 1));
  for (int vert = 0; vert < vc(); ++vert) addLine(m_Lattice.GetPos(0, vert), m_Lattice.GetPos(hc() - 1, vert));
}

void SuperGird::OnPointerUp(const PointerEvent& pointer) {
  // A press that moved a hundredth of the screen's width or more is no tap: 10 pixels on a screen
  // 1080 wide.
  const int tapRange = static_cast<int>(Scene::Get().ScreenSize().x) / 100;
  // An empty lattice has to leave here, since its spacing may be zero and is divided by below.
  if (m_Lattice.Count() == 0 || glm::distance(pointer.screenPosition, m_PreesDownPos) >= tapRange) return;
  const Vec2 local = object()->LocalToWorld().Inverse() * pointer.position;
  ExecuteClick((local - Vec2{m_Lattice.startPos}) / m_Lattice.spacing);
}

void SuperGird::ExecuteClick(Vec2 place) {
  const Vec2 nearest = glm::round(place);
  const auto point = PointAt(static_cast<int>(nearest.x), static_cast<int>(nearest.y));
  if (point && glm::all(glm::lessThanEqual(glm::abs(place - nearest), missRange)))
    onGirdClick(point->hori, point->vert);
}
