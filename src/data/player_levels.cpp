// The part of `PlayerGlobalData` that reads the game tables: the rooms, and the player's own level.

#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "data/tables/game_tables.h"
#include "lobby/rewards/level_up.h"

namespace {

// None recurses once for each of the two types, so a room whose levelType is the text of neither
// is left out even then.
bool IsOfType(const GameLevelConfig& room, GamePlayType type) {
  if (type != GamePlayType::None) return room.levelType == ToString(type);
  return IsOfType(room, GamePlayType::ClassBingo) || IsOfType(room, GamePlayType::SpecilBingo);
}

// Null when the table has no row for the next level, and also at the highest int, where level + 1
// would overflow. The callers take null to mean that there is nothing left to reach.
const PlayerLevelUpData* NextLevel() {
  const int level = PlayerGlobalData::PlayerCurrentLevel();
  return level < std::numeric_limits<int>::max() ? PlayerGlobalData::GetPlayerLevelUpdata(level + 1) : nullptr;
}

// The cast makes this a float division: 30 of 120 gives 0.25, where integers would give 0. More
// than is needed counts as 1, and so does a need of 0 or less, which also keeps the division from
// meeting a zero.
float Share(int have, int need) { return need > 0 ? std::min(static_cast<float>(have) / need, 1.0f) : 1; }

}  // namespace

const std::vector<GameLevelConfig>& PlayerGlobalData::levelConfigs() {
  return TableDataMannager::instance().GetTableRowDatas<GameLevelConfig>();
}

std::vector<GameLevelConfig> PlayerGlobalData::GetLevelConfigs(GamePlayType type) {
  return TableDataMannager::instance().GetTableRowDatas<GameLevelConfig>(
      [&](const GameLevelConfig& room) { return IsOfType(room, type); });
}

const GameLevelConfig* PlayerGlobalData::GetLevelConfig(int gameLevel, GamePlayType type) {
  return TableDataMannager::instance().GetTableOneRowData<GameLevelConfig>(
      [&](const GameLevelConfig& room) { return room.gameLevel == gameLevel && IsOfType(room, type); });
}

const PlayerLevelUpData* PlayerGlobalData::GetPlayerLevelUpdata(int level) {
  if (level == -1) level = PlayerCurrentLevel();
  // One row serves a range of levels, both ends included: with minLevel 5 and maxLevel 9 it
  // answers for 5, 9 and all between.
  return TableDataMannager::instance().GetTableOneRowData<PlayerLevelUpData>(
      [&](const PlayerLevelUpData& row) { return row.minLevel <= level && level <= row.maxLevel; });
}

int PlayerGlobalData::HeldLevel(int level) {
  const std::vector<PlayerLevelUpData>& rows = TableDataMannager::instance().GetTableRowDatas<PlayerLevelUpData>();
  const auto highest = std::ranges::max_element(rows, {}, &PlayerLevelUpData::maxLevel);
  // With a highest level of 50, 0 becomes 1 and 73 becomes 50. An empty table sets no upper limit.
  // The outer max keeps the upper bound from falling below 1, since std::clamp is undefined when
  // its bounds are reversed.
  return std::clamp(level, 1, std::max(highest == rows.end() ? std::numeric_limits<int>::max() : highest->maxLevel, 1));
}

int PlayerGlobalData::levelUpNeedXp() { return NextLevel() ? NextLevel()->needXp : 0; }

float PlayerGlobalData::GetLevelProgress(int xp, int times, const Delegate<float()>& extra) {
  const PlayerLevelUpData* next = NextLevel();
  if (!next) return 1;
  if (xp == -1) xp = PlayerXpNumber();
  if (times == -1) times = AccountDataManager::GetInt(SampleDataKey::playerLevelUpNeedPlayGameTimeskey);
  // Experience and rounds weigh the same: 50 of 100 experience and 3 of 4 rounds give (0.5 + 0.75)
  // / 2 = 0.625. An extra of 0.5 then makes it (0.625 + 0.5) / 2 = 0.5625.
  const float progress = (Share(xp, next->needXp) + Share(times, next->needPlayTimes)) / 2;
  return extra ? (progress + std::min(extra(), 1.0f)) / 2 : progress;
}

void PlayerGlobalData::CheckPlayerLevelUpAndDoThing(Action<bool> callback, const Delegate<bool()>& extraCheck) {
  const bool allowed = !extraCheck || extraCheck();
  const PlayerLevelUpData* next = NextLevel();
  if (!allowed || !next || PlayerXpNumber() < next->needXp) return callback(false);
  // The experience, the level and the level's rewards are saved together, so that a kill cannot take one without
  // the others.
  AccountDataManager::SaveTogether([&callback] {
    // Experience beyond the need is not carried over: 130 against a need of 100 still leaves 0.
    PlayerData::i().xpCount = 0;
    SetPlayerCurrentLevel(PlayerCurrentLevel() + 1);
    // The inner lambda holds its own copy of the callback, because the outer one only refers to
    // the parameter, which is gone once this method returns.
    PlayerLeveUpUICtrl::Show([callback] { callback(true); });
  });
}
