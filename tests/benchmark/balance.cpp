// How the tables treat a player who plays two cards at the default bet in the newest room, and never pays.

#include <fmt/core.h>

#include <future>
#include <ranges>

#include "benchmark/benchmark.h"
#include "benchmark/bot.h"

namespace {

constexpr int kSeeds = 5;
constexpr int kMostRounds = 200;
constexpr int kRoundsASitting = 4;
constexpr int kSittingsADay = 2;
constexpr int kRoundsBetweenSamples = 20;

/// The player after each round. It ends early when the diamonds no longer pay for a round.
struct Career {
  std::vector<int> levels;
  std::vector<int> diamonds;

  int Rounds() const { return static_cast<int>(levels.size()); }
  /// One more than were played, if it never came to that.
  int RoundsToOpenAllRooms() const { return std::ranges::lower_bound(levels, Bot::kRooms) - levels.begin() + 1; }
};

void BeginSitting(Bot& bot, int sitting) {
  if (sitting > 0) bot.WaitHours(24.0 / kSittingsADay);
  if (sitting % kSittingsADay == 0) bot.CollectDailyBonus();
  bot.CollectTimedBonus();
}

Career Play(int seed, bool collectsBonuses) {
  Bot bot(seed);
  bot.ReturnToLobby();
  Career career;
  for (int round = 0; round < kMostRounds; ++round) {
    if (collectsBonuses && round % kRoundsASitting == 0) BeginSitting(bot, round / kRoundsASitting);
    // Room n opens at level n.
    if (!bot.EnterRoom(std::min(bot.Own("level"), Bot::kRooms), Bot::Cards::Two)) break;
    bot.PlayRound();
    bot.ReturnToLobby();
    bot.Stats();
    career.levels.push_back(bot.Own("level"));
    career.diamonds.push_back(bot.Own("diamonCount"));
  }
  return career;
}

std::vector<Career> PlayAllSeeds(bool collectsBonuses) {
  std::vector<std::future<Career>> runs;
  for (int seed = 1; seed <= kSeeds; ++seed)
    runs.push_back(std::async(std::launch::async, Play, seed, collectsBonuses));
  std::vector<Career> careers;
  for (auto& run : runs) careers.push_back(run.get());
  return careers;
}

void PrintCourses(const std::vector<Career>& careers) {
  fmt::print("  level and diamonds after round\n  {:>7}", "");
  for (int round = kRoundsBetweenSamples; round <= kMostRounds; round += kRoundsBetweenSamples)
    fmt::print("{:>9}", round);
  for (int seed = 1; const Career& career : careers) {
    fmt::print("\n  seed {:<2}", seed++);
    for (int round = kRoundsBetweenSamples; round <= career.Rounds(); round += kRoundsBetweenSamples) {
      fmt::print("{:>9}", fmt::format("{}/{}", career.levels[round - 1], career.diamonds[round - 1]));
    }
  }
  fmt::print("\n");
}

/// The lowest and the highest of a figure over the seeds.
template <class Figure>
std::ranges::minmax_result<int> Spread(const std::vector<Career>& careers, Figure figure) {
  return std::ranges::minmax(careers | std::views::transform(figure));
}

}  // namespace

void MeasureBalance() {
  const std::vector<Career> careers = PlayAllSeeds(true);
  PrintCourses(careers);
  AtLeast("level after the first round, worst seed", Spread(careers, [](auto& c) { return c.levels.at(0); }).min, 2);
  const auto opened = Spread(careers, &Career::RoundsToOpenAllRooms);
  Note("rounds until all rooms are open, best seed", opened.min);
  AtMost("worst seed", opened.max, 150);
  AtLeast("rounds that the diamonds pay for, worst seed", Spread(careers, &Career::Rounds).min, kMostRounds);
  Note("fewest diamonds held", Spread(careers, [](auto& c) { return std::ranges::min(c.diamonds); }).min);
  Note("most diamonds held", Spread(careers, [](auto& c) { return std::ranges::max(c.diamonds); }).max);

  const auto unaided = Spread(PlayAllSeeds(false), &Career::Rounds);
  Note("rounds that the starting diamonds last with no bonus, best seed", unaided.max);
  AtLeast("worst seed", unaided.min, 25);
}
