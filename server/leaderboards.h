#pragma once

#include <chrono>
#include <map>

#include "server/accounts.h"
#include "server/board_order.h"

namespace server {

/// A round has at most eight cards, and pays each at most 13 bingos.
inline constexpr int64_t kMostBingosInRound = 8 * 13;
/// A round calls 29 balls, one a second at the fastest, and then counts down for five seconds at the least.
inline constexpr std::chrono::seconds kShortestRound{30};
/// The rounds whose bingos one player may report at once, for reports that the link holds back and sends together.
inline constexpr int64_t kRoundsAtOnce = 3;

/// The boards of bingos by day, week (from Monday) and month, in UTC, and the rewards for finished ones.
class Leaderboards {
 public:
  enum Board : int { Daily = 1, Weekly = 2, Monthly = 3 };

  /// Reads the orders of the boards' periods under way and of the ones before, so that no message waits for them.
  Leaderboards(Database& database, Accounts& accounts, Time now = std::chrono::system_clock::now());

  /// Refuses more than the rounds played since the last report can have paid.
  void AddBingos(const PlayerId& player, int64_t count, Time now);
  /// The keys of the reply: the best players, the best one last, and the player's own place.
  Table Standings(const PlayerId& player, int64_t board, Time now);
  /// The player's rank in a finished period of each board, each period once and the oldest first.
  Table TakeRewards(const PlayerId& player, Time now);

 private:
  /// {"Rank", "Score"}, both -1 for a player without a bingo in the period.
  Table Place(const PlayerId& player, int64_t board, int64_t period, Time now);
  Table Entry(const PlayerId& player, int64_t rank, int64_t bingos);
  /// The place of a score in a period whose order is not kept, counted in the file.
  int64_t CountedPlace(int64_t board, int64_t period, const Score& score);
  /// The order of a period under way or the one before it, read from the file when it is not kept. A read in a
  /// transaction that is rolled back is forgotten with it.
  BoardOrder& Order(int64_t board, int64_t period, Time now);
  /// Puts a score in place of another in the order, if it is kept, and back again if the transaction is rolled back.
  void Replace(int64_t board, int64_t period, const std::optional<Score>& before, const Score& after);
  /// Refuses bingos beyond what rounds could have paid: a round's worth for each shortest round, and a few at once.
  void SpendAllowance(const PlayerId& player, int64_t count, Time now);

  Database& m_Db;
  Accounts& m_Accounts;
  /// By board and period.
  std::map<std::pair<int64_t, int64_t>, BoardOrder> m_Orders;
};

}  // namespace server
