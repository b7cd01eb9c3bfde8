/*
 * Ranks players by bingos per day, week and month, in the scores table and, for the current and
 * previous period of each board, in orders kept in memory. A report of bingos spends the player's
 * allowance first, then updates the row of each board and the matching order if it is loaded.
 * Standings and recent ranks come from the orders, while older ranks are counted in SQL. Changes
 * to the orders register a rollback callback, so that memory follows the database when the
 * transaction around a message fails.
 */
#include "server/leaderboards.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace server {
namespace {

using namespace std::chrono;

/// The game pins the player's own row from rank 21 on.
constexpr int kListedPlayers = 20;
struct BoardKeys {
  Leaderboards::Board board;
  // Sent as true when no reward is due, which includes a player without any score.
  const char* sentKey;
  const char* rankKey;
};
constexpr BoardKeys kBoards[] = {{Leaderboards::Daily, "Issenddaily", "Dailyrank"},
                                 {Leaderboards::Weekly, "Issendweek", "Weekrank"},
                                 {Leaderboards::Monthly, "Issendmonth", "Monthrank"}};

// Half open: `end` is the start of the next period. The number is the start's count of days since
// the epoch, so a later period of the same board has a higher one, which TakeRewards relies on.
struct Period {
  int64_t Number() const { return start.time_since_epoch().count(); }

  sys_days start;
  sys_days end;
};

// Subtracting weekdays gives 0 to 6 days: on a Sunday it is 6, so the week began six days earlier.
// The board may be a number straight from a request, and an unknown one is refused here.
Period PeriodAt(int64_t board, Time now) {
  const sys_days today = floor<days>(now);
  const sys_days monday = today - (weekday(today) - Monday);
  const year_month_day date(today);
  const year_month_day first = date.year() / date.month() / 1;
  if (board == Leaderboards::Daily) return {today, today + days(1)};
  if (board == Leaderboards::Weekly) return {monday, monday + weeks(1)};
  if (board == Leaderboards::Monthly) return {first, first + months(1)};
  throw Refusal{};
}

/// The period under way and the one before it: those whose orders are kept, for the boards and for the rewards that
/// most players take the day after.
std::array<int64_t, 2> KeptPeriods(int64_t board, Time now) {
  const Period current = PeriodAt(board, now);
  // The day before a period starts lies in the previous one whatever its length: from 1 March it
  // is the last of February, whose month starts on 1 February.
  return {current.Number(), PeriodAt(board, Time(current.start - days(1))).Number()};
}

/// The game reads a board's numbers as 32-bit integers.
int64_t Narrowed(int64_t count) { return std::clamp<int64_t>(count, 0, INT32_MAX); }

}  // namespace

Leaderboards::Leaderboards(Database& database, Accounts& accounts, Time now) : m_Db(database), m_Accounts(accounts) {
  for (const BoardKeys& keys : kBoards) {
    for (const int64_t period : KeptPeriods(keys.board, now)) Order(keys.board, period, now);
  }
}

// Changes the allowance, the player's total and a row for each board, so it needs one transaction
// around it, as GameService provides.
void Leaderboards::AddBingos(const PlayerId& player, int64_t count, Time now) {
  if (count < 1 || count > kMostBingosInRound) throw Refusal{};
  SpendAllowance(player, count, now);
  m_Db.Run("UPDATE players SET bingos = bingos + ? WHERE id = ?", {count, player});
  for (const BoardKeys& keys : kBoards) {
    const int64_t period = PeriodAt(keys.board, now).Number();
    // Read before the upsert, since Replace has to remove the old score from the order exactly as
    // it was added.
    const std::optional<Row> before =
        m_Db.First("SELECT bingos, reached FROM scores WHERE board = ? AND period = ? AND player = ?",
                   {keys.board, period, player});
    const Row after =
        *m_Db.First(R"(INSERT INTO scores (board, period, player, bingos, reached) VALUES (?1, ?2, ?3, ?4, ?5)
                                     ON CONFLICT DO UPDATE SET bingos = bingos + ?4, reached = ?5
                                     RETURNING bingos, reached)",
                    {keys.board, period, player, count, now.time_since_epoch().count()});
    Replace(keys.board, period, before ? std::optional<Score>({before->Int(0), before->Int(1), player}) : std::nullopt,
            {after.Int(0), after.Int(1), player});
  }
}

Table Leaderboards::Standings(const PlayerId& player, int64_t board, Time now) {
  const Period period = PeriodAt(board, now);
  const std::vector<Score> best = Order(board, period.Number(), now).Best(kListedPlayers);
  Table players = Table::array();
  // Listed from the lowest rank up to the first: three players come out as 3, 2, 1.
  for (int64_t rank = std::ssize(best); rank > 0; --rank) {
    players.push_back(Entry(best[rank - 1].player, rank, best[rank - 1].bingos));
  }
  return {{"RankType", board},
          {"UpdateTime", ceil<seconds>(period.end - now).count()},
          {"Players", players},
          {"Self", Place(player, board, period.Number(), now)}};
}

// Pays at most one ended period for each board, the oldest unrewarded. With two days outstanding,
// the first call takes the earlier and the next call the later. Marking and finding are one
// statement, and without such a period min() is NULL, which matches no row.
Table Leaderboards::TakeRewards(const PlayerId& player, Time now) {
  Table rewards;
  for (const auto& [board, sentKey, rankKey] : kBoards) {
    const std::optional<Row> due = m_Db.First(
        R"(UPDATE scores SET rewarded = 1 WHERE player = ?1 AND board = ?2 AND period = (
             SELECT min(period) FROM scores WHERE player = ?1 AND board = ?2 AND period < ?3 AND NOT rewarded)
           RETURNING period)",
        {player, board, PeriodAt(board, now).Number()});
    rewards[sentKey] = !due;
    rewards[rankKey] = due ? Place(player, board, due->Int(0), now)["Rank"].get<int64_t>() : -1;
  }
  return rewards;
}

Table Leaderboards::Place(const PlayerId& player, int64_t board, int64_t period, Time now) {
  const std::optional<Row> score = m_Db.First(
      "SELECT bingos, reached FROM scores WHERE board = ? AND period = ? AND player = ?", {board, period, player});
  if (!score) return {{"Rank", -1}, {"Score", -1}};
  const Score place{score->Int(0), score->Int(1), player};
  // Ranks in periods no longer kept are counted in the database, which avoids loading a whole
  // order for one reward.
  const bool kept = std::ranges::count(KeptPeriods(board, now), period) > 0;
  return {{"Rank", kept ? Order(board, period, now).PlaceOf(place) : CountedPlace(board, period, place)},
          {"Score", Narrowed(place.bingos)}};
}

// With scores of 9, 7 and 7, the later 7 gets 1 + 1 + 1 + 0 = 3.
int64_t Leaderboards::CountedPlace(int64_t board, int64_t period, const Score& score) {
  // Three ranges of the index, each read without the rows: those with more bingos, those with as many reached
  // earlier, and those reached at the same time with a lower game id.
  return 1 + m_Db.First(R"(SELECT (SELECT count(*) FROM scores WHERE board = ?1 AND period = ?2 AND bingos > ?3)
                                + (SELECT count(*) FROM scores WHERE board = ?1 AND period = ?2 AND bingos = ?3
                                                                     AND reached < ?4)
                                + (SELECT count(*) FROM scores WHERE board = ?1 AND period = ?2 AND bingos = ?3
                                                                     AND reached = ?4 AND player < ?5))",
                        {board, period, score.bingos, score.reached, score.player})
                 ->Int(0);
}

// Loads the order on first use. A later call may erase the entry behind the returned reference, so
// it must not be held on to.
BoardOrder& Leaderboards::Order(int64_t board, int64_t period, Time now) {
  const std::pair key(board, period);
  // A period that is no longer kept makes room, as a day, a week or a month ends.
  std::erase_if(m_Orders, [&](const auto& kept) {
    return std::ranges::count(KeptPeriods(kept.first.first, now), kept.first.second) == 0;
  });
  if (const auto kept = m_Orders.find(key); kept != m_Orders.end()) return kept->second;
  BoardOrder& order = m_Orders[key];
  m_Db.Each("SELECT bingos, reached, player FROM scores WHERE board = ? AND period = ?", {board, period},
            [&](const Row& row) {
              order.Add({row.Int(0), row.Int(1), row.Text(2)});
              return true;
            });
  // The rows read may include some that this transaction wrote, so a rollback drops the order and
  // the next call reads it again.
  m_Db.OnRollback([this, key] { m_Orders.erase(key); });
  return order;
}

// To be called after the row is written, because an order that is not loaded is skipped here and
// later read from the table.
void Leaderboards::Replace(int64_t board, int64_t period, const std::optional<Score>& before, const Score& after) {
  const auto kept = m_Orders.find({board, period});
  if (kept == m_Orders.end()) return;  // It will be read with this score.
  if (before) kept->second.Remove(*before);
  kept->second.Add(after);
  m_Db.OnRollback([this, key = kept->first, before, after] {
    // Looked up again, as the order may have been dropped since.
    if (const auto order = m_Orders.find(key); order != m_Orders.end()) {
      order->second.Remove(after);
      if (before) order->second.Add(*before);
    }
  });
}

// `caught_up` is the time up to which the player's bingos are accounted for. A full round of
// kMostBingosInRound moves it by one kShortestRound, and half as many by half. If kRoundsAtOnce
// were 3, three full rounds could be reported at one moment and a fourth would be refused. The sum
// adds nanoseconds to ticks of `Time`, so both must be the same unit.
void Leaderboards::SpendAllowance(const PlayerId& player, int64_t count, Time now) {
  const int64_t time = now.time_since_epoch().count();
  const std::optional<Row> last = m_Db.First("SELECT caught_up FROM bingo_rounds WHERE player = ?", {player});
  // Each bingo takes its share of a shortest round; rounds not played add nothing.
  const int64_t caughtUp =
      std::max(last ? last->Int(0) : 0, time) + count * nanoseconds(kShortestRound).count() / kMostBingosInRound;
  // Thrown before the write, so a refused report uses up no allowance.
  if (caughtUp - time > nanoseconds(kShortestRound * kRoundsAtOnce).count()) throw Refusal{};
  m_Db.Run("INSERT OR REPLACE INTO bingo_rounds VALUES (?, ?)", {player, caughtUp});
}

// Only the bingos belong to the period; the other values come from the account when asked. Counts
// are clamped for sending alone, so 3,000,000,000 is shown as 2,147,483,647 but ranked in full.
Table Leaderboards::Entry(const PlayerId& player, int64_t rank, int64_t bingos) {
  const Table user = m_Accounts.User(player);
  const Table detail = m_Accounts.Detail(player);
  return {{"GameId", player},
          {"Rank", rank},
          {"Name", user["Name"]},
          {"BingoCount", Narrowed(bingos)},
          {"DiamonCount", Narrowed(detail["Diamon"])},
          {"CoinCount", Narrowed(detail["Coin"])},
          {"HeadPic", user["Headpicpath"]}};
}

}  // namespace server
