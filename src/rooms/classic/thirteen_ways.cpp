/*
 * Lights up a card's completed patterns before the usual celebration, and chooses the key cells
 * from which a card's numbers are drawn, for a winning or a losing card.
 */
#include "rooms/classic/thirteen_ways.h"

#include "bingo/common_functions.h"
#include "core/common_tools.h"

REGISTER_COMPONENT(ClassBingo13WayBingGameUICtrl);
REGISTER_COMPONENT(ClassBingo13WayBingoPanleCtrl);

void ClassBingo13WayBingGameUICtrl::ShowClassBingoEffect(const Card& panel, Action<> callback) {
  constexpr float kPatternTime = 0.8f;
  BingoCommonFunction::ShowBingoIcon(panel->bingoShape());
  // A card without a completed pattern has nothing to light up, so its celebration gets no delay.
  After(panel->bingoShape().empty() ? 0 : kPatternTime,
        [this, panel, callback] { ClassBingoGameMainUICtrl::ShowClassBingoEffect(panel, callback); });
}

void ClassBingo13WayBingoPanleCtrl::CreateHaveBingoNumbers() {
  BingoShape model(hori(), vert());
  model.CreateBingoShape();
  // Shuffling and taking the front picks one pattern at random.
  CommonTools::RandomConfuseList(model.bingoShape);
  const Cells pattern = CellsAt(model.bingoShape.front());
  MarkKeyCells(pattern);
  DoCreateUseNumbers(static_cast<int>(pattern.size()));
}

void ClassBingo13WayBingoPanleCtrl::CreateNoBingoNumbers() {
  MarkKeyCells(CellsAt(BingoShape::GetKeytNumberIndex(hori(), vert())));
  DoCreateLosingNumbers();
}
