/*
 * Carries a classic card from a daub to the end of the round. A right daub marks the cell and then
 * has the card check its bingos; a change of the count ends the card and starts its closing
 * sequence. After a delay that sequence shows the effect and, for the last card, ends the round.
 */
#include "rooms/classic/classic_room.h"

#include "bingo/data/round_data.h"
#include "core/common_tools.h"

REGISTER_COMPONENT(ClassBingoGameMainUICtrl);
REGISTER_COMPONENT(ClassBingoPanleCtrl);

void ClassBingoGameMainUICtrl::OnRightDaub(const Card& panel, const Cell& node, SelectType selectType) {
  DoClassSelectRightThing(panel, node, selectType);
  panel->CheckBingoAndUpdateAllBingoCount();
}

void ClassBingoGameMainUICtrl::DoClassSelectRightThing(const Card& panel, const Cell& node, SelectType) {
  panel->DoSelectRightNode(node);
}

void ClassBingoGameMainUICtrl::DoClassSelectErrorThing(const Card& panel, const Cell& node, SelectType) {
  panel->DoSelectErrorNode(node);
}

void ClassBingoGameMainUICtrl::OnBingoCountChange(const Card& panel, int cout) {
  // Further bingos on a card that has ended must not start a second closing sequence.
  if (panel->panelState == BingoPanelState::GameOver) return;
  SetClassBingoPanelGameOver(panel);
  ClassBingoCountChange(panel, cout);
  ClassBingoPanelGameoverDoThing(panel);
}

void ClassBingoGameMainUICtrl::OnPanelGameover(const Ref<Component>& panle) {
  PlannedRoom::OnPanelGameover(panle);
  if (const Card card = panle.As<BingoPanelCtrl>()) ClassBingoPanelGameoverDoThing(card);
}

void ClassBingoGameMainUICtrl::DoClassBingoPanelGameOver(const Card& panel) {
  if (panel->panelState == BingoPanelState::GameOver) ClassBingoPanelGameoverDoThing(panel);
}

void ClassBingoGameMainUICtrl::ClassBingoPanelGameoverDoThing(const Card& panel) {
  constexpr float kEffectDelay = 1.5f;
  // Read now and not after the effect: if the last card ends while an earlier one still waits out
  // its 1.5 seconds, the earlier one keeps false and does not end the round as well.
  const bool wasLast = BingoDataMannager::gameState == GameState::GameOver;
  const Action<> afterEffect = Bind([this, wasLast] {
    if (wasLast) WaitAllPanelDothing([this] { EndRound(false); });
  });
  After(kEffectDelay, [this, panel, afterEffect] { ShowClassBingoEffect(panel, afterEffect); });
}

Cells ShuffledOuterCells(const BingoPanelCtrl& card) {
  Cells cells = card.cells();
  std::erase(cells, card.Centre());
  CommonTools::RandomConfuseList(cells);
  return cells;
}
