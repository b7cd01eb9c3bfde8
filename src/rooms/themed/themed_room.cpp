/*
 * Gives themed cards a single goal and takes them from a daub to the end of the round. A right
 * daub runs the theme's own handling, then refreshes the goal's display, then checks for a win.
 * The first bingo ends the card and starts its delayed celebration, and the celebration of the
 * last card closes the round.
 */
#include "rooms/themed/themed_room.h"

#include "bingo/data/round_data.h"
#include "core/common_tools.h"

// The starting value is set without a slide, as nothing has been gained yet.
void ThemedCard::ChildStart() { object()->GetInChildren<GoalMeter>()->Show(Progress(), false); }

void ThemedCard::ReachGoal() {
  // Themes may call this on every daub past the goal; `exchange` returns the old flag, so just the
  // first call adds a bingo.
  if (!std::exchange(m_GoalReached, true)) AddBingoCount(1, BingoSource::Other);
}

void ThemedCard::ShowDaubed(const Cell& node) {
  if (const Ref<Object> cleared = node->Find("Cleared")) cleared->SetActive(true);
  object()->GetInChildren<GoalMeter>()->Show(Progress());
}

void ThemedCard::ShowWhatWon() {
  if (useBingoToolsCount() == 0) return;
  Child("BingoEffect/PowerWin")->SetActive(true);
}

// The list is a copy, so shuffling it leaves the card's order alone. There must be no more items
// than candidates, or `at` throws.
void ThemedCard::HideItems(Cells candidates, const std::vector<int>& items) {
  CommonTools::RandomConfuseList(candidates);
  for (size_t i = 0; i < items.size(); ++i) {
    candidates.at(i)->specilType = items[i];
    candidates.at(i)->keyNodeState = KeyState::Key;
  }
}

Cells ThemedCard::CellsAroundCentre() const {
  return CellsWhere([centre = Centre()](const BingoGirdNode& node) { return centre != &node; });
}

void SpecilBingoGameCtrl::OnRightDaub(const Card& panel, const Cell& node, SelectType selectType) {
  // The theme has to update its count first, because both the display and the check read it.
  DoSpecilSelectRightThing(panel, node, selectType);
  panel.As<ThemedCard>()->ShowDaubed(node);
  panel->CheckBingoAndUpdateAllBingoCount();
}

void SpecilBingoGameCtrl::OnStartOprationSelectIconArride(const Card& panel, const Cell& node) {
  PlannedRoom::OnStartOprationSelectIconArride(panel, node);
  OnFreeCentreLanded(panel, node);
  panel.As<ThemedCard>()->ShowDaubed(node);
}

void SpecilBingoGameCtrl::DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType) {
  panel->DoSelectRightNode(node);
}

void SpecilBingoGameCtrl::DoSpecilSelectErrorThing(const Card& panel, const Cell& node, SelectType) {
  panel->DoSelectErrorNode(node);
}

void SpecilBingoGameCtrl::DaubWithoutMark(const Card& panel, const Cell& node) {
  // The standard mark is switched off before the shared daub runs, so that the theme's own picture
  // can take its place.
  node->nodeNeedShowSelecd = false;
  node->seleced->SetActive(false);
  panel->DoSelectRightNode(node);
}

void SpecilBingoGameCtrl::OnBingoCountChange(const Card& panel, int count) {
  // An ended card ignores further bingos; otherwise its celebration would start again.
  if (panel->panelState == BingoPanelState::GameOver) return;
  SetSpecilBingoPanelGameOver(panel);
  panel.As<ThemedCard>()->ShowWhatWon();
  SpecilBingoCountChange(panel, count);
  SpecilBingoPanelGameoverDoThing(panel);
}

void SpecilBingoGameCtrl::DoSpcilBingoPanelGameOver(const Card& panel) {
  if (panel->panelState == BingoPanelState::GameOver) SpecilBingoPanelGameoverDoThing(panel);
}

void SpecilBingoGameCtrl::SpecilBingoPanelGameoverDoThing(const Card& panel) {
  constexpr float kEffectDelay = 1.5f, kClosingDelay = 3;
  // This is read now and not after the delays. If another card ended the game a second later, a
  // late look would make this card close the round as well.
  const bool wasLast = BingoDataMannager::gameState == GameState::GameOver;
  const Action<> afterEffect = Bind([this, wasLast] {
    // The round ends 3 seconds after the celebration calls back, which itself starts 1.5 seconds
    // after the card's end.
    if (wasLast) After(kClosingDelay, [this] { EndRound(false); });
  });
  After(kEffectDelay, [this, panel, afterEffect] { ShowSpecilBingoEffect(panel, afterEffect); });
}
