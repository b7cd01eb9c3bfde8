/*
 * Checks the three score boards against an in-memory database, with each call given its own time
 * so that no test waits on a clock. Bingos go in through AddBingos, come out as ranks and scores
 * through Standings, and turn into rewards through TakeRewards once a period is over. The expected
 * numbers depend on where the times fall around Sunday noon: twelve hours later both a new day and
 * a new week begin, and three days later a new month too.
 */
#include "server/leaderboards.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

using namespace std::chrono;
using server::Table;
using testing::ElementsAre;

namespace {

/// A Sunday noon, two days before the month ends.
constexpr server::Time kSunday = sys_days(2026y / June / 28) + 12h;

class Boards : public testing::Test {
 protected:
  // The number serves as both unique id and name, and registering it again yields the same game
  // id, so a test may call Player(1) repeatedly and still mean one account.
  std::string Player(int number) {
    const std::string name = std::to_string(number);
    const Table account = {{"UniqueId", name}, {"Name", name}, {"HeadPic", "1"}, {"Email", ""}, {"UserType", 1}};
    return accounts.Register(account, kSunday)["GameId"];
  }

  // Scores come in the order day, week, month; -1 stands for a period in which the player has no
  // score.
  std::vector<int> Scores(const std::string& player, server::Time now) {
    std::vector<int> scores;
    for (const int board : {1, 2, 3}) scores.push_back(boards.Standings(player, board, now)["Self"]["Score"]);
    return scores;
  }

  /// The daily, weekly and monthly ranks that are due; 0 where none is.
  std::vector<int> Rewards(const std::string& player, server::Time now) {
    // This call also marks what it reports as taken, so two calls in a row can give different
    // ranks.
    const Table due = boards.TakeRewards(player, now);
    // A sent flag that is true covers both a reward already taken and none being due. The table is
    // const, so nlohmann's operator[] needs the key it is asked for to exist.
    const auto rank = [&](const char* sent, const char* key) { return due[sent] == true ? 0 : due[key].get<int>(); };
    return {rank("Issenddaily", "Dailyrank"), rank("Issendweek", "Weekrank"), rank("Issendmonth", "Monthrank")};
  }

  // Construction follows this order: the accounts need the database, and the boards need both.
  server::Database database{":memory:"};
  server::Accounts accounts{database};
  server::Leaderboards boards{database, accounts};
};

TEST_F(Boards, ListTheBestTwentyWithTheBestLast) {
  // Players 21 and 22 both end with 21 bingos. Player 21 gets there a second earlier and so takes
  // rank 1, while player 1 comes last at rank 22, outside the twenty listed.
  for (int number = 1; number <= 22; ++number)
    boards.AddBingos(Player(number), std::min(number, 21), kSunday + seconds(number));
  // Five billion doesn't fit in 32 bits, so the board must show the largest int instead of a
  // wrapped number.
  accounts.UpdateDetail(Player(21), {{"Coin", 5'000'000'000}});

  const Table board = boards.Standings(Player(1), 1, kSunday + 1h);
  ASSERT_EQ(board["Players"].size(), 20u);
  EXPECT_EQ(board["Players"].front()["Rank"], 20);
  EXPECT_EQ(board["Players"].back(), (Table{{"GameId", Player(21)},
                                            {"Rank", 1},
                                            {"Name", "21"},
                                            {"BingoCount", 21},
                                            {"DiamonCount", 0},
                                            {"CoinCount", INT32_MAX},
                                            {"HeadPic", "1"}}));
  EXPECT_EQ(board["Self"], (Table{{"Rank", 22}, {"Score", 1}}));
  // It is 13:00 at this point, so eleven hours remain until the day's board starts over.
  EXPECT_EQ(board["UpdateTime"], 11 * 3600);
  EXPECT_EQ(boards.Standings(Player(99), 1, kSunday)["Self"]["Rank"], -1);
  EXPECT_THROW(boards.AddBingos(Player(1), -5, kSunday), server::Refusal);
  EXPECT_THROW(boards.Standings(Player(1), 4, kSunday), server::Refusal);
}

TEST_F(Boards, StartOverEachDayWeekAndMonth) {
  const std::string player = Player(1);
  boards.AddBingos(player, 1, kSunday - days(1));
  boards.AddBingos(player, 2, kSunday);
  // Saturday's 1 and Sunday's 2 share a week and a month but not a day, hence 2, 3, 3.
  EXPECT_THAT(Scores(player, kSunday), ElementsAre(2, 3, 3));
  boards.AddBingos(player, 4, kSunday + 12h);
  // Monday 00:00 opens a new day and week. Only the month still adds up: 1 + 2 + 4 = 7.
  EXPECT_THAT(Scores(player, kSunday + 12h), ElementsAre(4, 4, 7));
  // The first of July is a Wednesday: no score yet for the day or the month, but Monday's 4 still
  // counts for the week.
  EXPECT_THAT(Scores(player, kSunday + days(3)), ElementsAre(-1, 4, -1));
}

TEST_F(Boards, TakeNoMoreBingosThanRoundsCouldPay) {
  const std::string player = Player(1);
  constexpr int64_t kRound = server::kMostBingosInRound;
  EXPECT_THROW(boards.AddBingos(player, kRound + 1, kSunday), server::Refusal);
  for (int64_t round = 0; round < server::kRoundsAtOnce; ++round) boards.AddBingos(player, kRound, kSunday);
  EXPECT_THROW(boards.AddBingos(player, 1, kSunday), server::Refusal);
  // An earlier time must not win back any allowance.
  EXPECT_THROW(boards.AddBingos(player, 1, kSunday - 1h), server::Refusal);
  // Half the shortest round earns back half a round's bingos, and the next single bingo is refused
  // again.
  boards.AddBingos(player, kRound / 2, kSunday + server::kShortestRound / 2);
  EXPECT_THROW(boards.AddBingos(player, 1, kSunday + server::kShortestRound / 2), server::Refusal);
  boards.AddBingos(Player(2), kRound, kSunday);
  constexpr int kAll = server::kRoundsAtOnce * kRound + kRound / 2;
  EXPECT_THAT(Scores(player, kSunday + 1h), ElementsAre(kAll, kAll, kAll));
}

TEST_F(Boards, RewardEachFinishedPeriodOnce) {
  const std::string player = Player(1);
  boards.AddBingos(player, 1, kSunday);
  boards.AddBingos(Player(2), 2, kSunday);
  EXPECT_THAT(Rewards(player, kSunday + 11h), ElementsAre(0, 0, 0));
  boards.AddBingos(player, 5, kSunday + days(1));

  const server::Time july = kSunday + days(3);
  // The oldest finished day comes first: on Sunday the player's 1 lost to 2, which also settles
  // that week. June adds Monday's 5, so 6 beats 2.
  EXPECT_THAT(Rewards(player, july), ElementsAre(2, 2, 1));
  // Monday's reward is still waiting, and the player was alone on that board. Monday's week is
  // under way, so it pays nothing yet.
  EXPECT_THAT(Rewards(player, july), ElementsAre(1, 0, 0));
  EXPECT_THAT(Rewards(player, july), ElementsAre(0, 0, 0));
  EXPECT_THAT(Rewards(Player(3), july), ElementsAre(0, 0, 0));
}

// The order of a period under way and of the one before is kept in memory; an older one is counted in the file. Both
// rank equal scores by when they were reached and then by game id, and a score that is rolled back leaves neither.
TEST_F(Boards, RankThePlayersOfEachPeriodAlikeWhereverTheirOrderIsKept) {
  struct Entry {
    std::string player;
    int64_t bingos;
    seconds reached;
  };
  std::vector<Entry> entries;
  // Entry 4 leads with 7. The fives follow: entries 1, 2 and 7, all reached at second 0, by game
  // id, then 3, then 6. Entries 8 and 5 close the list.
  for (const auto& [bingos, reached] :
       std::initializer_list<std::pair<int64_t, int>>{{5, 0}, {5, 0}, {5, 1}, {7, 2}, {1, 0}, {5, 3}, {5, 0}, {2, 2}}) {
    entries.push_back({Player(int(entries.size()) + 1), bingos, seconds(reached)});
    boards.AddBingos(entries.back().player, bingos, kSunday + entries.back().reached);
  }
  boards.Standings(entries[0].player, 1, kSunday);  // Now the day's order is kept.
  // Had the 50 stayed, entry 5 would lead with 51. The exception makes the transaction roll back,
  // and the order in memory has to follow.
  EXPECT_THROW(database.Transaction([&] {
    boards.AddBingos(entries[4].player, 50, kSunday + 5s);
    throw std::runtime_error("a fault after the score");
  }),
               std::runtime_error);
  std::vector<Entry> ranked = entries;
  std::ranges::sort(ranked, [](const Entry& one, const Entry& other) {
    // Bingos are swapped between the two sides so that more comes first, while time and game id
    // stay ascending.
    return std::tie(other.bingos, one.reached, one.player) < std::tie(one.bingos, other.reached, other.player);
  });
  for (size_t place = 0; place < ranked.size(); ++place) {
    const std::string& player = ranked[place].player;
    SCOPED_TRACE(place);
    EXPECT_EQ(boards.Standings(player, 1, kSunday + 1h)["Self"]["Rank"], place + 1);
    // Half take the day's reward the next day, from the order kept, and half later, from the count.
    const Table due = boards.TakeRewards(player, kSunday + days(place % 2 ? 1 : 3));
    EXPECT_EQ(due["Dailyrank"], place + 1);
  }
  EXPECT_EQ(boards.Standings(entries[0].player, 1, kSunday)["Players"].back()["GameId"], ranked[0].player);
}

}  // namespace
