#pragma once

#include "server/accounts.h"

namespace server {

/// The boards of bingos by day, week (from Monday) and month, in UTC, and the rewards for finished ones.
class Leaderboards {
 public:
  enum Board : int { Daily = 1, Weekly = 2, Monthly = 3 };

  Leaderboards(Database& database, Accounts& accounts) : m_Db(database), m_Accounts(accounts) {}

  void AddBingos(const PlayerId& player, int64_t count, Time now);
  /// The keys of the reply: the best players, the best one last, and the player's own place.
  Table Standings(const PlayerId& player, int64_t board, Time now);
  /// The player's rank in a finished period of each board, each period once and the oldest first.
  Table TakeRewards(const PlayerId& player, Time now);

 private:
  /// {"Rank", "Score"}, both -1 for a player without a bingo in the period.
  Table Place(const PlayerId& player, int64_t board, int64_t period);
  Table Entry(const PlayerId& player, int64_t rank, int64_t bingos);

  Database& m_Db;
  Accounts& m_Accounts;
};

}  // namespace server
