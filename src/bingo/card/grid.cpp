/*
 * Makes a card's cells in the meshes of the lattice and finds them again by place, line or
 * pattern. InitGird has to set the line counts first, because InitGirdItem makes one cell for each
 * mesh. Lookups by place go through GetNode, which relies on the order in which SetGirdItem
 * appended the cells. A tap comes in from SuperGird::OnPointerUp and leaves through
 * onClickBingTimeGird.
 */
#include "bingo/card/grid.h"

#include <cmath>

#include "ui/widgets/sprite_choice.h"

REGISTER_COMPONENT(BingoGrid);

int ShapeItem::UnSelectedCount() const {
  return static_cast<int>(std::ranges::count_if(nodes, [](const Cell& node) { return !node->IsSelected(); }));
}

void BingoGrid::InitGird(int horiCount, int vertCount) {
  // Both counts must be at least 2, as n lines enclose n - 1 meshes: a width of 500 with 6 lines
  // gives a spacing of 100.
  const Rect rect = object()->LocalRect();
  SuperGird::InitGird(horiCount, vertCount, rect.Size().x / (horiCount - 1), rect.Size().y / (vertCount - 1),
                      {rect.min, 0});
}

void BingoGrid::ReInitGird() {
  InitGird(hc(), vc());
  // Lattice points are mesh corners, so half a spacing moves a cell to the middle. With a left
  // edge of -250 and a spacing of 100, column 2 lands at -250 + 200 + 50 = 0.
  const Vec3 halfCell{m_Lattice.spacing / 2.0f, 0};
  for (const Cell& node : m_AllNewGirdNoes) {
    node->object()->SetLocalPosition(m_Lattice.GetPos(node->hori, node->vert) + halfCell);
  }
}

void BingoGrid::InitGirdItem() {
  // Columns must stay the outer loop: GetNode computes an index from this order.
  for (int hori = 0; hori < Columns(); ++hori) {
    for (int vert = 0; vert < Rows(); ++vert) SetGirdItem(hori, vert, CreateGirdItem(hori));
  }
  ReInitGird();
}

Ref<Object> BingoGrid::CreateGirdItem(int hori) {
  const Ref<Object> item = Instantiate(Child("GirdItem"), object());
  item->name = "Cell" + std::to_string(m_AllNewGirdNoes.size());
  item->SetActive(true);
  for (const Ref<SpriteChoice>& byColumn : item->GetAllInChildren<SpriteChoice>(true)) byColumn->Choose(hori);
  return item;
}

void BingoGrid::SetGirdItem(int hori, int vert, const Ref<Object>& item) {
  const Cell node = item->Add<BingoGirdNode>();
  node->hori = hori;
  node->vert = vert;
  // Taken before the cell is appended, so the first cell gets 0 and the index equals its position
  // in the list.
  node->index = static_cast<int>(m_AllNewGirdNoes.size());
  node->InitItem();
  m_AllNewGirdNoes.push_back(node);
}

void BingoGrid::InitGridNumber(const std::vector<int>& numbers) {
  if (numbers.size() != m_AllNewGirdNoes.size()) return;
  for (const Cell& node : m_AllNewGirdNoes) node->SetNumber(numbers[node->index]);
}

Cell BingoGrid::GetNode(int horIndex, int vertex) const {
  // Both directions need their own check. With five rows, place (0, 5) would otherwise give index
  // 5, the bottom cell of column 1.
  const bool inside = horIndex >= 0 && horIndex < Columns() && vertex >= 0 && vertex < Rows();
  return inside && !m_AllNewGirdNoes.empty() ? m_AllNewGirdNoes[vertex + horIndex * Rows()] : nullptr;
}

Cells BingoGrid::Walk(int hori, int vert, int horiStep, int vertStep) const {
  Cells line;
  // The empty cell that GetNode returns past the edge ends the walk, so at least one step must not
  // be zero.
  for (; const Cell node = GetNode(hori, vert); hori += horiStep, vert += vertStep) line.push_back(node);
  return line;
}

Cells BingoGrid::GetHoriNodes(int horIndex) const { return Walk(horIndex, 0, 0, 1); }

Cells BingoGrid::GetVertNodes(int vert) const { return Walk(0, vert, 1, 0); }

Vec3 BingoGrid::GetPos(int horIndex, int vertex) const {
  const Cell node = GetNode(horIndex, vertex);
  return node ? node->pos() : Vec3{0};
}

Cells BingoGrid::GetFourCour() const {
  return {GetNode(0, 0), GetNode(0, Rows() - 1), GetNode(Columns() - 1, 0), GetNode(Columns() - 1, Rows() - 1)};
}

Patterns BingoGrid::GetDiagonal() const { return {Walk(0, 0, 1, 1), Walk(Columns() - 1, 0, -1, 1)}; }

Patterns BingoGrid::GetHoriAndVert() const {
  Patterns lines;
  for (int hori = 0; hori < Columns(); ++hori) lines.push_back(GetHoriNodes(hori));
  for (int vert = 0; vert < Rows(); ++vert) lines.push_back(GetVertNodes(vert));
  return lines;
}

Patterns BingoGrid::GetBingoShape() const {
  Patterns all{GetFourCour()};
  std::ranges::copy(GetDiagonal(), std::back_inserter(all));
  std::ranges::copy(GetHoriAndVert(), std::back_inserter(all));
  return all;
}

void BingoGrid::ExecuteClick(Vec2 place) {
  // Rounding down, not towards zero, keeps a tap just left of the card out: -0.4 becomes -1, which
  // GetNode rejects, and not column 0.
  const int hori = static_cast<int>(std::floor(place.x)), vert = static_cast<int>(std::floor(place.y));
  if (girdCanClick && GetNode(hori, vert)) onClickBingTimeGird(hori, vert);
}
