/*
 * Runs two themes in which a card wins by filling a bar. Dealing hides a value in a number of
 * random cells; a daub adds its cell's value to the card's count, and a full bar reaches the goal.
 * The rooms count right after the daub itself, so the display that is refreshed next shows the new
 * total.
 */
#include "rooms/themed/counter_themes.h"

#include "bingo/common_functions.h"
#include "core/catalogues/constants.h"
#include "core/common_tools.h"
#include "resources/sound_manager.h"

REGISTER_COMPONENT(BellRingerBingoPanelCtrl);
REGISTER_COMPONENT(BellRingerBingoGameUICtrl);
REGISTER_COMPONENT(TaiTanBingoPanelCtrl);
REGISTER_COMPONENT(TaiTanBingoGameUiCtrl);

bool CounterCard::Count(const Cell& node, int amount) {
  // A cell counts once, so repeated daubs of it cannot fill the bar.
  if (!TakeCell(node)) return false;
  m_Count += amount;
  if (CheckGetBingo()) ReachGoal();
  return true;
}

void CounterCard::CreateNumbers(const std::vector<int>& values) {
  HideItems(cells(), values);
  DoCreateUseNumbers(static_cast<int>(values.size()), true);
}

void BellRingerBingoPanelCtrl::CreateUseNumbers() {
  // Two to spare, since the free centre may count one flower for its three.
  if (targetBingoCount > 0) return PlantFlowers(maxFlowerCount + 2, Random::Range(13, 18));
  // A losing card hides at most 27 flowers; one more from the free centre makes 28, still short of
  // 30.
  const int flowers = Random::Range(15, 28), cellCount = Random::Range(10, 18);
  // 15 flowers cannot give 17 cells one each, so such a draw is raised to between 22 and 26.
  PlantFlowers(flowers < cellCount ? cellCount + Random::Range(5, 10) : flowers, cellCount);
}

void BellRingerBingoPanelCtrl::PlantFlowers(int flowers, int cellCount) {
  std::vector<int> counts = CommonTools::RandomAlloc(flowers, cellCount, 3, 1);
  CommonTools::RandomConfuseList(counts);
  CreateNumbers(counts);
}

void BellRingerBingoGameUICtrl::DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType) {
  DaubWithoutMark(panel, node);
  if (panel.As<CounterCard>()->Count(node, node->specilType)) ShowFlower(node);
}

void BellRingerBingoGameUICtrl::ShowFlower(const Cell& node) {
  if (node->specilType == 0) return;
  SoundManager::instance().PlayEffectSound(BingoContString::sf_spe_9_rose);
  BingoCommonFunction::ShowChild(node->Child("Flower"), node->specilType - 1);
}

void TaiTanBingoPanelCtrl::CreateUseNumbers() {
  // A losing card gets 8 to 12 steps, so even a free one on top leaves it short of 15.
  CreateNumbers(std::vector<int>(targetBingoCount > 0 ? maxRounterCount : Random::Range(8, 13), 1));
}

void TaiTanBingoPanelCtrl::AddRounter(const Cell& node) {
  // This has to look before the step is counted, or the first step would find the count at 1 and
  // stay silent.
  if (Progress().have == 0) SoundManager::instance().PlayEffectSound(BingoContString::sf_spe_8_run);
  Count(node, 1);
}

void TaiTanBingoGameUiCtrl::DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType) {
  panel->DoSelectRightNode(node);
  panel.As<TaiTanBingoPanelCtrl>()->AddRounter(node);
}
