#include "server/leaderboards.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace server {
namespace {

using namespace std::chrono;

/// The game pins the player's own row from rank 21 on.
constexpr int kListedPlayers = 20;

struct BoardKeys {
  Leaderboards::Board board;
  const char* sentKey;
  const char* rankKey;
};
constexpr BoardKeys kBoards[] = {{Leaderboards::Daily, "Issenddaily", "Dailyrank"},
                                 {Leaderboards::Weekly, "Issendweek", "Weekrank"},
                                 {Leaderboards::Monthly, "Issendmonth", "Monthrank"}};

struct Period {
  int64_t Number() const { return start.time_since_epoch().count(); }

  sys_days start;
  sys_days end;
};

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

/// The game reads a board's numbers as 32-bit integers.
int64_t Narrowed(int64_t count) { return std::clamp<int64_t>(count, 0, INT32_MAX); }

}  // namespace

void Leaderboards::AddBingos(const PlayerId& player, int64_t count, Time now) {
  if (count < 1 || count > kMostBingosInRound) throw Refusal{};
  SpendAllowance(player, count, now);
  m_Db.Run("UPDATE players SET bingos = bingos + ? WHERE id = ?", {count, player});
  for (const BoardKeys& keys : kBoards) {
    m_Db.Run(R"(INSERT INTO scores (board, period, player, bingos, reached) VALUES (?1, ?2, ?3, ?4, ?5)
                ON CONFLICT DO UPDATE SET bingos = bingos + ?4, reached = ?5)",
             {keys.board, PeriodAt(keys.board, now).Number(), player, count, now.time_since_epoch().count()});
  }
}

Table Leaderboards::Standings(const PlayerId& player, int64_t board, Time now) {
  const Period period = PeriodAt(board, now);
  const std::vector<Row> best = m_Db.Query(
      "SELECT player, bingos FROM scores WHERE board = ? AND period = ? ORDER BY bingos DESC, reached, player LIMIT ?",
      {board, period.Number(), kListedPlayers});
  Table players = Table::array();
  for (int64_t rank = std::ssize(best); rank > 0; --rank) {
    players.push_back(Entry(best[rank - 1].Text(0), rank, best[rank - 1].Int(1)));
  }
  return {{"RankType", board},
          {"UpdateTime", ceil<seconds>(period.end - now).count()},
          {"Players", players},
          {"Self", Place(player, board, period.Number())}};
}

Table Leaderboards::TakeRewards(const PlayerId& player, Time now) {
  Table rewards;
  for (const auto& [board, sentKey, rankKey] : kBoards) {
    const std::optional<Row> due = m_Db.First(
        R"(UPDATE scores SET rewarded = 1 WHERE player = ?1 AND board = ?2 AND period = (
             SELECT min(period) FROM scores WHERE player = ?1 AND board = ?2 AND period < ?3 AND NOT rewarded)
           RETURNING period)",
        {player, board, PeriodAt(board, now).Number()});
    rewards[sentKey] = !due;
    rewards[rankKey] = due ? Place(player, board, due->Int(0))["Rank"].get<int64_t>() : -1;
  }
  return rewards;
}

Table Leaderboards::Place(const PlayerId& player, int64_t board, int64_t period) {
  const std::optional<Row> place = m_Db.First(
      R"(SELECT place, bingos FROM (SELECT *, row_number() OVER (ORDER BY bingos DESC, reached, player) AS place
                                    FROM scores WHERE board = ? AND period = ?)
         WHERE player = ?)",
      {board, period, player});
  return {{"Rank", place ? place->Int(0) : -1}, {"Score", place ? Narrowed(place->Int(1)) : -1}};
}

void Leaderboards::SpendAllowance(const PlayerId& player, int64_t count, Time now) {
  const int64_t time = now.time_since_epoch().count();
  const std::optional<Row> last = m_Db.First("SELECT caught_up FROM bingo_rounds WHERE player = ?", {player});
  // Each bingo takes its share of a shortest round; rounds not played add nothing.
  const int64_t caughtUp =
      std::max(last ? last->Int(0) : 0, time) + count * nanoseconds(kShortestRound).count() / kMostBingosInRound;
  if (caughtUp - time > nanoseconds(kShortestRound * kRoundsAtOnce).count()) throw Refusal{};
  m_Db.Run("INSERT OR REPLACE INTO bingo_rounds VALUES (?, ?)", {player, caughtUp});
}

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
