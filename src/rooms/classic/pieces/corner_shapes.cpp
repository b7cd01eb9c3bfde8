/*
 * Finds which corner shapes a card has completed, picks cells that block them, and builds random
 * sets of shapes that fill no shape beyond those chosen.
 */
#include "rooms/classic/pieces/corner_shapes.h"

#include <set>

#include "bingo/card/card.h"
#include "core/common_tools.h"

namespace CornerShapes {

namespace {

/// A V counts without its fifth cell, since that may be the free centre.
bool CanAddNowShape(const Shapes& all, const std::set<int>& cells, int shapeCount) {
  constexpr int kCellsToBePresent = 4;
  const auto isPresent = [&](const BingoShape::Indices& shape) {
    return std::ranges::count_if(shape, [&](int index) { return cells.contains(index); }) >= kCellsToBePresent;
  };
  // The first and third V together also fill the second and fourth, so 4 shapes are present where
  // 2 are wanted, and the pair is refused.
  return std::ranges::count_if(all, isPresent) == shapeCount;
}

}  // namespace

Patterns Completed(const BingoPanelCtrl& card, const Shapes& shapes, Patterns patterns) {
  for (const BingoShape::Indices& shape : shapes) {
    const ShapeItem item{card.CellsAt(shape)};
    if (item.UnSelectedCount() == 0) patterns.push_back(item.nodes);
  }
  return patterns;
}

BingoShape::Indices Blockers(const Shapes& shapes) {
  BingoShape::Indices cells;
  // The picks are independent, so a cell that two Vs share can come up twice.
  for (const BingoShape::Indices& shape : shapes)
    cells.push_back(shape[Random::Range(0, static_cast<int>(shape.size()) - 1)]);
  return cells;
}

BingoShape::Indices Combine(int count) {
  Shapes candidates = lineForBlock;
  candidates.insert(candidates.end(), lineForV.begin(), lineForV.end());
  CommonTools::RandomConfuseList(candidates);
  std::set<int> chosen;
  int accepted = 0;
  // This is a single pass: a refused shape is not tried again, so fewer than `count` may be
  // accepted.
  for (const BingoShape::Indices& shape : candidates) {
    std::set<int> cells = chosen;
    cells.insert(shape.begin(), shape.end());
    if (!CanAddNowShape(candidates, cells, accepted + 1)) continue;
    chosen = std::move(cells);
    if (++accepted == count) break;
  }
  // Coming from a set, the cells are in ascending order, and one shared by several shapes is
  // listed once.
  return {chosen.begin(), chosen.end()};
}

}  // namespace CornerShapes
