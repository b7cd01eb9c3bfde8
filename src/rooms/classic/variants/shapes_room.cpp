/*
 * Lets a card collect bingos from V shapes and blocks until its fourth, and builds winning and
 * losing cards to suit. Each change in the count starts the card's effect, which holds
 * panelThingIsOver false while it plays. A card with four bingos is closed, and when all are
 * closed the round ends after the waiting call lets it.
 */
#include "rooms/classic/variants/shapes_room.h"

#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "core/common_tools.h"
#include "resources/sound_manager.h"
#include "rooms/classic/pieces/corner_shapes.h"
#include "ui/animation/show_clip.h"

REGISTER_COMPONENT(ClassBingo4vAnd4BlockGameUICtrl);
REGISTER_COMPONENT(ClassBingo4vAnd4BlockPanleCtrl);

using CornerShapes::lineForBlock;
using CornerShapes::lineForV;
using ShapesCard = ClassBingo4vAnd4BlockPanleCtrl;

Patterns ClassBingo4vAnd4BlockGameUICtrl::GetBingoShape(const Card& panel) {
  return panel.As<ShapesCard>()->CheckBingoShapes();
}

void ClassBingo4vAnd4BlockGameUICtrl::OnBingoCountChange(const Card& panel, int cout) {
  panel.As<ShapesCard>()->ShowBingoEffect();
  // The effect above plays for every bingo, but closing is skipped below four and once the game is
  // over.
  if (cout < ShapesCard::kMostBingos || BingoDataMannager::gameState == GameState::GameOver) return;
  SetClassBingoPanelGameOver(panel);
  if (CheckAllPanelIsGameOver()) WaitAllPanelDothing([this] { EndRound(true); });
}

Patterns ClassBingo4vAnd4BlockPanleCtrl::CheckBingoShapes() const {
  return CornerShapes::Completed(*this, lineForBlock, CornerShapes::Completed(*this, lineForV));
}

void ClassBingo4vAnd4BlockPanleCtrl::CreateHaveBingoNumbers() {
  constexpr std::array kChanceOfShapeCount{0.6f, 0.3f, 0.09f, 0.01f};
  // The drawn index starts at 0, hence the added 1: index 0, at 60 percent, gives one shape, and
  // index 3, at 1 percent, gives four.
  const Cells keys = CellsAt(CornerShapes::Combine(1 + CommonTools::RandomGetIndexByProbability(kChanceOfShapeCount)));
  MarkKeyCells(keys);
  DoCreateUseNumbers(static_cast<int>(keys.size()));
}

void ClassBingo4vAnd4BlockPanleCtrl::CreateNoBingoNumbers() {
  // Both sets need blockers, since a complete shape from either would be a bingo.
  MarkKeyCells(CellsAt(CornerShapes::Blockers(lineForV)));
  MarkKeyCells(CellsAt(CornerShapes::Blockers(lineForBlock)));
  DoCreateLosingNumbers();
}

void ClassBingo4vAnd4BlockPanleCtrl::ShowBingoEffect() {
  constexpr float kEffectTime = 3;
  BingoCommonFunction::ShowBingoIcon(bingoShape());
  SoundManager::instance().PlayGetBingoSound(bingoCount());
  ShowBingoCountTips(object(), std::min(bingoCount(), kMostBingos));
  ShowAndPlay(Child("BingoEffect"));
  panelThingIsOver = false;
  After(kEffectTime, [this, celebrated = bingoCount()] {
    // If a second bingo comes one second after the first, the first timer finds 2 instead of 1 and
    // leaves the card busy; the second timer frees it. The fourth bingo's effect stays on show.
    if (celebrated != bingoCount()) return;  // A later bingo's effect has taken over.
    panelThingIsOver = true;
    if (celebrated < kMostBingos) RewindAndHide(Child("BingoEffect"));
  });
}

void ShowBingoCountTips(const Ref<Object>& card, int count) {
  // The two groups are indexed differently: two bingos use index 1 in the effect and index 2 on
  // the card.
  BingoCommonFunction::ShowChild(card->Child("BingoEffect/BingoTip"), count - 1);
  BingoCommonFunction::ShowChild(card->Child("BingoTip"), count);
}
