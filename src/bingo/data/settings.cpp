/*
 * Reads and writes the player's settings and progress, nearly all as whole numbers in the
 * account's store. The setters store what they are given, and where a range matters the getters
 * supply a default and bring the value into it. Code that needs a valid value should therefore
 * read it back through the getter.
 */
#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/player_global_data.h"

using AccountDataManager::GetInt;
using AccountDataManager::SetInt;

namespace BingoDataMannager {

int systemyCallNumberSpeedLevel() { return GetInt(SampleDataKey::callnumberSpeed, 2); }
void SetSystemyCallNumberSpeedLevel(int level) { SetInt(SampleDataKey::callnumberSpeed, level); }

// Each level takes one second off the slowest interval: level 0 gives 6, the default 2 gives 4,
// and 5 gives 1. A stored level outside 0 to 5 also gives 1, so the interval never reaches 0.
float callNumberSpeedToTime() {
  constexpr int kSlowestInterval = 6;
  const int level = systemyCallNumberSpeedLevel();
  return level >= 0 && level < kSlowestInterval ? kSlowestInterval - level : 1;
}

// The result indexes `countdownTimes`, so it is clamped to that array. With nothing stored it is
// the last index, 3, which means 45 seconds.
int countdownTimesLevel() {
  constexpr int kLongest = countdownTimes.size() - 1;
  return std::clamp(GetInt(SampleDataKey::bingoCountDownTimeLevelKey, kLongest), 0, kLongest);
}
void SetCountdownTimesLevel(int level) { SetInt(SampleDataKey::bingoCountDownTimeLevelKey, level); }
int GetCountDownTime() { return countdownTimes[countdownTimesLevel()]; }

bool IsHitCallNumber() { return GetInt(SampleDataKey::bingoCanNumberHitkey, BingoConfig::defaultIsHitCallNumber) == 1; }
void SetIsHitCallNumber(bool on) { SetInt(SampleDataKey::bingoCanNumberHitkey, on); }

bool reziBingoIsAutoSelectNumber() { return GetInt(SampleDataKey::bingoIsAutoSelectNumberKey) == 1; }
void SetReziBingoIsAutoSelectNumber(bool on) { SetInt(SampleDataKey::bingoIsAutoSelectNumberKey, on); }

int playerLastCardCount() {
  constexpr int kLastChoice = 4;
  return std::clamp(GetInt(SampleDataKey::bingoPlayerLastCardCountKey, 1), 0, kLastChoice);
}
void SetPlayerLastCardCount(int choice) { SetInt(SampleDataKey::bingoPlayerLastCardCountKey, choice); }

// At least one level is open. A stored value below 1 is also replaced in the store, so this getter
// can write.
int nowOpenLevelCount() {
  const int stored = GetInt(SampleDataKey::openLevelCountKey, 1);
  if (stored < 1) SetNowOpenLevelCount(1);
  return std::max(stored, 1);
}
void SetNowOpenLevelCount(int count) { SetInt(SampleDataKey::openLevelCountKey, count); }

int playerLevelUpNeedPlayGameTimes() { return GetInt(SampleDataKey::playerLevelUpNeedPlayGameTimeskey); }
void SetPlayerLevelUpNeedPlayGameTimes(int rounds) { SetInt(SampleDataKey::playerLevelUpNeedPlayGameTimeskey, rounds); }

int GetClassBingoSamllLevelPassCount(int level) {
  return PlayerGlobalData::GetPlayerSaveData(SampleDataKey::classBingoSamllLevelPassCountKey, 0,
                                             GamePlayType::ClassBingo, level, -1)
      .AsInt();
}

// The key, play type, level and the closing -1 must match those in
// `GetClassBingoSamllLevelPassCount`, or the count is not found again.
void SaveClassBingoSamllLevelPassCount(int level, int count) {
  PlayerGlobalData::SavePlayerData(SampleDataKey::classBingoSamllLevelPassCountKey, count, GamePlayType::ClassBingo,
                                   level, -1);
}

}  // namespace BingoDataMannager
