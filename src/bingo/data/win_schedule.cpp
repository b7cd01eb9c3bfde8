/*
 * Draws random numbers without repeats and decides which of the coming cards are built to win. The
 * winners come from a list of 20 entries, which is handed out one by one and replaced when used
 * up. Its position moves in memory only, until `SaveProbalityData` stores it for the account.
 */
#include <numeric>

#include "bingo/data/round_data.h"
#include "core/catalogues/data_keys.h"
#include "core/common_tools.h"
#include "data/account_data.h"

namespace BingoDataMannager {

namespace {

constexpr int kScheduleLength = 20;

/// Which of the coming cards are built to win. Without entries, a new list is due.
struct Schedule {
  int64_t now = kScheduleLength;
  std::vector<int> data;
};

Schedule LoadSchedule() {
  const Json stored = Json::Parse(AccountDataManager::GetString(SampleDataKey::specilBingoProbaility));
  // A negative position would index before the start of the list, so it counts as no schedule.
  if (!stored["now"].IsInteger() || stored["now"].AsLong() < 0) return {};
  Schedule schedule{stored["now"].AsLong()};
  for (const Json& entry : stored["data"].Items()) schedule.data.push_back(entry == Json(1));
  return schedule;
}

Schedule& probalityData() {
  static PerAccount<Schedule> schedule;
  return schedule.Get(LoadSchedule);
}

/// Every second, third or fourth card wins.
std::vector<int> DrawSchedule() {
  std::vector<int> entries(kScheduleLength);
  // The steps are 2 to 4, so two wins never follow each other, not even from one list to the next.
  // Steps of 3, 2 and 4 mark the 3rd, 5th and 9th cards.
  for (int win = Random::Range(2, 5); win <= kScheduleLength; win += Random::Range(2, 5)) entries[win - 1] = 1;
  return entries;
}

}  // namespace

// The leftovers are shared by all callers and ranges; a draw touches only those in its own range.
// With 4 left over and 3 numbers wanted from [1, 6), 4 is taken first, the pool is refilled with 1
// to 5, and two others follow.
std::vector<int> CreateNumbersForRange(int min, int max, int count, bool isfrehCanuseNuber) {
  static std::vector<int> canUseNumbers;
  if (isfrehCanuseNuber) canUseNumbers.clear();
  const auto inRange = [=](int number) { return number >= min && number < max; };
  // A range cannot give more different numbers than it holds.
  count = std::min(count, max - min);

  std::vector<int> drawn;
  if (std::ranges::count_if(canUseNumbers, inRange) < count) {
    std::ranges::copy_if(canUseNumbers, std::back_inserter(drawn), inRange);
    std::erase_if(canUseNumbers, inRange);
    for (int number = min; number < max; ++number) canUseNumbers.push_back(number);
    std::ranges::sort(canUseNumbers);
  }
  std::vector<int> candidates;
  std::ranges::copy_if(canUseNumbers, std::back_inserter(candidates), inRange);
  CommonTools::RandomConfuseList(candidates);
  for (const int number : candidates) {
    if (std::ssize(drawn) >= count) break;
    // After a refill the pool again holds the leftovers already drawn, which must not come twice.
    if (CommonTools::Contains(drawn, number)) continue;
    drawn.push_back(number);
    std::erase(canUseNumbers, number);
  }
  return drawn;
}

int nowCardBingoCount() {
  Schedule& schedule = probalityData();
  // Also covers a fresh or emptied schedule, whose list has no entries.
  if (schedule.now >= std::ssize(schedule.data)) schedule = {0, DrawSchedule()};
  return schedule.data[schedule.now++];
}

void SaveProbalityData() {
  const Schedule& schedule = probalityData();
  const Json stored{{"now", schedule.now},
                    {"data", schedule.data.empty() ? Json() : Json(schedule.data)},
                    {"count", kScheduleLength}};
  AccountDataManager::SetString(SampleDataKey::specilBingoProbaility, stored.Dump());
}

}  // namespace BingoDataMannager
