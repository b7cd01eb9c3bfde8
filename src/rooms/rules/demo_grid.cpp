/*
 * Builds the cells of a card in three steps: copies of the template, then the numbers, then the
 * small tools, which need the cells. The cells are stored column by column, and GetNode, the row
 * and column lists and the scripts' cell numbers all rely on that order. Neighbours are found
 * through GetNode, which answers with null outside the grid.
 */
#include "rooms/rules/demo_grid.h"

#include "bingo/card/number_lists.h"
#include "core/common_tools.h"
#include "ui/copies.h"
#include "ui/widgets/sprite_choice.h"

REGISTER_COMPONENT(RulerGirdCtrl);

void RulerGirdCtrl::Describe(Schema& schema) {
  schema.Field("horiCount", horiCount).Field("vertCount", vertCount).Field("isAutoInitGird", isAutoInitGird);
}

void RulerGirdCtrl::Awake() {
  m_CellTemplate = object()->ChildAt(0);
  m_CellTemplate->SetActive(false);
}

void RulerGirdCtrl::Start() {
  // A card calls InitGrid itself, so its grid must leave this flag off. InitGrid appends to
  // allNodes, and a second run would double the cells.
  if (isAutoInitGird) InitGrid();
}

void RulerGirdCtrl::InitGrid() {
  CreateItems();
  CreateNumber();
  CreateSmallTools();
}

void RulerGirdCtrl::CreateItems() {
  const Vec2 size = object()->Size(), spacing = size / Vec2{horiCount, vertCount};
  for (int hori = 0; hori < horiCount; ++hori) {
    for (int vert = 0; vert < vertCount; ++vert) {
      const Ref<Object> item = ShowCopy(m_CellTemplate);
      // The name carries the cell's index in allNodes, from 0; a script's number for the same cell
      // is one higher.
      item->name = "Cell" + std::to_string(allNodes.size());
      // Places cells around the grid's middle. In a grid 500 wide with 5 columns the spacing is
      // 100, so column 0 lies at 50 - 250 = -200 and column 2 at 0.
      item->SetLocalPosition({spacing * (Vec2{hori, vert} + 0.5f) - size / 2.0f, 0});
      for (const Ref<SpriteChoice>& byColumn : item->GetAllInChildren<SpriteChoice>(true)) byColumn->Choose(hori);
      const DemoCell node = allNodes.emplace_back(item->Get<RulerBingoGridNode>());
      node->hori = hori;
      node->vert = vert;
    }
  }
}

void RulerGirdCtrl::CreateNumber() {
  for (int hori = 0; hori < horiCount; ++hori) {
    const std::vector<int> numbers = DrawColumnNumbers(hori, vertCount);
    for (const DemoCell& node : GetVertNodes(hori)) node->SetNumber(numbers.at(node->vert));
  }
}

void RulerGirdCtrl::CreateSmallTools() {
  DemoCells free = allNodes;
  // The centre gets no tool, as the card daubs it before the script begins.
  std::erase(free, Centre());
  CommonTools::RandomConfuseList(free);
  size_t next = 0;
  for (const ItemType type :
       {ItemType::Box, ItemType::Map, ItemType::CoinTool, ItemType::DiamondTool, ItemType::XpTool}) {
    // The shuffled list gives each tool a cell of its own. It must hold at least five cells, or
    // at() throws.
    const DemoCell& node = free.at(next++);
    node->SetNodesType(type);
    node->ShowSmallToolsCreateAniamion();
  }
}

DemoCell RulerGirdCtrl::GetNode(int hori, int vert) const {
  const bool inside = hori >= 0 && hori < horiCount && vert >= 0 && vert < vertCount;
  // The check has to come first, since a bad row can still give a valid index: in a 5 by 5 grid
  // column 0, row 5 would give 5, which is column 1, row 0. Column 2, row 2 gives 12, the centre.
  return inside ? allNodes.at(hori * vertCount + vert) : nullptr;
}

DemoCells RulerGirdCtrl::GetHoriNodes(int vert) const {
  DemoCells row = allNodes;
  // Erasing keeps the order of allNodes, so the row runs from left to right.
  std::erase_if(row, [=](const DemoCell& node) { return node->vert != vert; });
  return row;
}

DemoCells RulerGirdCtrl::GetVertNodes(int hori) const {
  DemoCells column = allNodes;
  std::erase_if(column, [=](const DemoCell& node) { return node->hori != hori; });
  return column;
}

DemoCells RulerGirdCtrl::GetNeighborNodes(const DemoCell& node) const {
  DemoCells neighbours;
  if (!node) return neighbours;
  for (const auto& [right, up] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    if (const DemoCell next = GetNode(node->hori + right, node->vert + up)) neighbours.push_back(next);
  }
  return neighbours;
}
