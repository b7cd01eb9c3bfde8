/*
 * Finds the current level's row of the bet table, derives the price of a card from it and clears
 * the counters between rounds. The row found last is remembered and checked against the current
 * play type and level at each use, so a change of level is noticed without a call to
 * `ResetLevelData`.
 */
#include "bingo/data/round_data.h"

#include <stdexcept>

#include <fmt/core.h>
#include "bingo/common_functions.h"
#include "core/catalogues/game_play_type.h"
#include "data/player_global_data.h"

namespace BingoDataMannager {

namespace {
const BingoYazhuData* yazhuData = nullptr;

bool IsRowOf(const BingoYazhuData& row, GamePlayType type, int level) {
  return row.level == level && row.levelType == ToString(type);
}
}  // namespace

const BingoYazhuData* YaZhuDataOf(GamePlayType type, int level) {
  return TableDataMannager::instance().GetTableOneRowData<BingoYazhuData>(
      [=](const BingoYazhuData& row) { return IsRowOf(row, type, level); });
}

const BingoYazhuData* nowLevelYaZhuData() {
  const int level = PlayerGlobalData::gameNowPlayTypeLevel;
  // A level without a row is not remembered as such; the table is searched again at each call.
  if (!yazhuData || !IsRowOf(*yazhuData, currentPlayType, level)) yazhuData = YaZhuDataOf(currentPlayType, level);
  return yazhuData;
}

const BingoYazhuData& LevelRules() {
  if (const BingoYazhuData* row = nowLevelYaZhuData()) return *row;
  throw std::runtime_error(
      fmt::format("the bet table lacks {} {}", ToString(currentPlayType), PlayerGlobalData::gameNowPlayTypeLevel));
}

void ResetLevelData() { yazhuData = nullptr; }

std::vector<int> yazhuLevel() {
  const BingoYazhuData* row = nowLevelYaZhuData();
  return BingoCommonFunction::StringToIntArray(row ? row->yazhu : "").value_or(std::vector<int>());
}

// The lowered step is written back to `perCardBetTime`: with three bets, step 5 becomes 3 and the
// third bet is returned. A level without bets costs 0 and leaves the step alone.
int perCardBet() {
  const std::vector<int> bets = yazhuLevel();
  if (bets.empty()) return 0;
  perCardBetTime = std::clamp(perCardBetTime, 1, static_cast<int>(bets.size()));
  return bets[perCardBetTime - 1];
}

std::shared_ptr<PlazzRecoder> nowLevelPlazzRecoder() {
  return PlazzRecoder::GetRecoder(currentPlayType, PlayerGlobalData::gameNowPlayTypeLevel, 0);
}

bool nowLevelPlayerIsGetMapReward() {
  const auto record = nowLevelPlazzRecoder();
  return record && record->isReward;
}

// Clears only what a round collects; the card count, the bet step and `gameState` keep their
// values.
void ResetOnGameStart() {
  getBingoTimesForNowBureau = getBoxForNowBureau = getMapForNowBureau = getBingoForNowBureau = 0;
  nowBureauUseToolsList.clear();
  bingoGetDeatail.clear();
  winningsOwed = false;
}

int GetUseToolsCountByType(ItemType type) { return static_cast<int>(std::ranges::count(nowBureauUseToolsList, type)); }

}  // namespace BingoDataMannager
