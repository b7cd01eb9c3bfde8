/*
 * Chooses a card's numbers so that its key cells get called or uncalled ones. Both public methods
 * pick some extra cells, then let Fill visit the card column by column while a rule decides what
 * each cell takes from its ColumnStock. The key cells must be marked on the card before either
 * method runs.
 */
#include "bingo/card/number_builder.h"

#include <numeric>

#include "bingo/card/card.h"
#include "bingo/card/number_lists.h"
#include "core/common_tools.h"

// Keeps a reference to `calls`, so that list must outlive the stock.
ColumnStock::ColumnStock(int column, const std::vector<int>& calls)
    : m_Numbers(DrawColumnNumbers(column)), m_Calls(calls) {}

bool ColumnStock::HasCalled() const { return CommonTools::IntersectAB(m_Calls, m_Numbers); }

int ColumnStock::Take(bool called) {
  const auto found =
      std::ranges::find_if(m_Numbers, [&](int number) { return CommonTools::Contains(m_Calls, number) == called; });
  // The stock must not be empty here, as TakeAny takes the first number unchecked. Removing what
  // is taken keeps a column free of repeats.
  return found == m_Numbers.end() ? TakeAny() : TakeAt(found);
}

int ColumnStock::TakeAt(std::vector<int>::iterator place) {
  const int number = *place;
  m_Numbers.erase(place);
  return number;
}

namespace {

int DrawCalledCellCount() { return Random::Range(10, 18); }

/// Picks `count` cells at random and drops those of a blocker set, so that the rest hold no whole pattern.
std::vector<int> PickHarmlessCells(const BingoPanelCtrl& card, int count) {
  const BingoShape::Indices blockers = BingoShape::GetKeytNumberIndex(card.hori(), card.vert());
  std::vector<int> cells(card.cells().size());
  std::iota(cells.begin(), cells.end(), 0);
  cells = CommonTools::RandomGet(cells, count);
  // The blockers go after the draw, so the result can be shorter than `count`: 12 drawn cells with
  // two blockers among them leave 10.
  CommonTools::ExceptList(cells, blockers);
  return cells;
}

template <class Choose>
std::vector<int> Fill(const BingoPanelCtrl& card, const std::vector<int>& calls, Choose choose) {
  std::vector<int> numbers;
  for (int column = 0; column < card.hori(); ++column) {
    ColumnStock stock(column, calls);
    // The cells come in index order and `choose` runs once for each, which lets a rule keep a
    // running count.
    for (const Cell& node : card.gird()->GetHoriNodes(column)) numbers.push_back(choose(*node, stock));
  }
  return numbers;
}

}  // namespace

std::vector<int> BingoPanelNumberCreater::CreateHaveBingoPanelNumbers(const std::vector<int>& systemCallNumber,
                                                                      int addCallNumberCount, bool isFoceCount) const {
  const int calledCells = DrawCalledCellCount();
  const bool forced = isFoceCount || calledCells < addCallNumberCount;
  // With 5 key cells and 12 called cells drawn, 7 extras are picked and the budget is 12. When
  // forced, there are no extras and the budget is 5.
  const auto extras = PickHarmlessCells(*panel, forced ? 0 : calledCells - std::max(addCallNumberCount, 0));
  int budget = forced ? addCallNumberCount : calledCells;
  return Fill(*panel, systemCallNumber, [&](const BingoGirdNode& node, ColumnStock& stock) {
    const bool extra = node.keyNodeState != KeyState::Uncalled && CommonTools::Contains(extras, node.index);
    // HasCalled keeps the budget from being spent in a column that has no called number left.
    const bool called = budget > 0 && stock.HasCalled() && (node.keyNodeState == KeyState::Key || extra);
    budget -= called;
    return stock.Take(called);
  });
}

std::vector<int> BingoPanelNumberCreater::CreateNoBingoPnaelNumbers(const std::vector<int>& systemCallNumber,
                                                                    int addCallNumberCount) const {
  const auto extras = PickHarmlessCells(*panel, addCallNumberCount < 0 ? DrawCalledCellCount() : addCallNumberCount);
  return Fill(*panel, systemCallNumber, [&](const BingoGirdNode& node, ColumnStock& stock) {
    // Key cells are tested first, so one that is also among the extras still asks for an uncalled
    // number.
    if (node.keyNodeState == KeyState::Key) return stock.Take(false);
    return CommonTools::Contains(extras, node.index) ? stock.Take(true) : stock.TakeAny();
  });
}
