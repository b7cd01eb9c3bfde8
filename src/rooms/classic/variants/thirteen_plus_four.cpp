/*
 * Adds four extra shapes to the thirteen patterns, both when a card is judged and when its numbers
 * are laid out; the concrete card supplies the shapes through ExtraShapes.
 */
#include "rooms/classic/variants/thirteen_plus_four.h"

#include "core/common_tools.h"

REGISTER_COMPONENT(ClassBingo13Way4VGameUICtrl);
REGISTER_COMPONENT(ClassBingo13Way4VPanleCtrl);
REGISTER_COMPONENT(ClassBingo13Way4BloackGameCtrl);
REGISTER_COMPONENT(ClassBingo13Way4BloackPanleCtrl);

Patterns ThirteenPlusFourRoom::GetBingoShape(const Card& panel) {
  // The base's thirteen-way patterns are handed in as the list to extend.
  return CornerShapes::Completed(*panel, panel.As<ThirteenPlusFourCard>()->ExtraShapes(),
                                 ClassBingo13WayBingGameUICtrl::GetBingoShape(panel));
}

void ThirteenPlusFourCard::CreateUseNumbers() {
  constexpr float kExtraShapeChance = 0.5f;
  if (targetBingoCount <= 0) {
    // The extra shapes are blocked here, and the thirteen-way routine then finishes the losing
    // card.
    MarkKeyCells(CellsAt(CornerShapes::Blockers(ExtraShapes())));
    CreateNoBingoNumbers();
  } else if (Random::Range(0.0f, 1.0f) < kExtraShapeChance) {
    CreateExtraShapeBingo();
  } else {
    CreateHaveBingoNumbers();
  }
}

void ThirteenPlusFourCard::CreateExtraShapeBingo() {
  // One shape is enough, so only its cells become keys.
  const Cells shape = CellsAt(CommonTools::RandomGet(ExtraShapes(), 1).front());
  MarkKeyCells(shape);
  DoCreateUseNumbers(static_cast<int>(shape.size()));
}
