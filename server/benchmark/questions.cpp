// The questions whose answers read the most of the database, asked through the service on a database of 200,000
// players: a board and the player's place on it, the ranks of finished periods, a name search, a full inbox and the
// rewards of an inviter with many invitees who have not played. Each kind's p99 must stay within 2 ms, however many
// players there are.

#include "server/benchmark/questions.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "server/benchmark/periods.h"
#include "server/game_service.h"

namespace {

using server::Table;
using Clock = std::chrono::steady_clock;
using namespace std::chrono;

constexpr int kPlayers = 200'000;
/// The players who ask, each with a full inbox, friends, and invitees of whom a few have played.
constexpr int kAskers = 200;
constexpr int kFriends = 50;
constexpr int kInboxMessages = 500;
constexpr int kUnplayedInvitees = 500;
constexpr int kPlayedInvitees = 12;
constexpr double kTargetP99Ms = 2;

const char* const kSyllables[] = {"an", "bel", "ca",  "dor", "el", "fi", "gan", "ho",  "is",  "jo",
                                  "ka", "li",  "mo",  "na",  "or", "pi", "qu",  "ra",  "so",  "ta",
                                  "ul", "vi",  "wen", "xa",  "yo", "zu", "mar", "tin", "ell", "ros"};
/// Texts that a player types into the search: names and parts of them, short and long, common and rare.
const char* const kSearches[] = {"an", "e", "ka", "belca", "dor", "mar", "Rosie", "xq", "zzzz", "tinell", "qu", "ros1"};

/// A name such as players choose, from a few syllables and sometimes a number.
std::string NameOf(std::mt19937& random) {
  std::string name;
  for (int syllable = 0, count = 2 + int(random() % 3); syllable < count; ++syllable) {
    name += kSyllables[random() % std::size(kSyllables)];
  }
  name[0] = char(std::toupper(name[0]));
  if (random() % 3 == 0) name += std::to_string(random() % 1000);
  return name;
}

class QuietSession : public server::Session {
 public:
  void Send(int id, const std::string& text) override {
    if (id == repliedTo) reply = text;
  }
  int repliedTo = 0;
  std::string reply;
};

/// Times the service's answer to one message, and checks that it answered.
double Timed(server::GameService& service, QuietSession& session, int id, const std::string& body) {
  session.repliedTo = id;
  session.quota = {};  // The rates are not what is measured.
  const auto start = Clock::now();
  service.Handle(session, id, body);
  const double ms = duration<double, std::milli>(Clock::now() - start).count();
  const int code = session.reply.empty() ? -1 : Table::parse(session.reply).value("Code", -1);
  if (code != NetworkCode::SuccessCode && code != NetworkCode::EmptyResultCode) {
    throw std::runtime_error(fmt::format("message {} was answered {}", id, session.reply.substr(0, 200)));
  }
  return ms;
}

void Seed(server::Database& database, const std::vector<std::string>& askers, sys_days today) {
  std::mt19937 random(7);
  const auto periods = BoardPeriods(today);
  const int64_t now = duration_cast<nanoseconds>(today.time_since_epoch()).count();
  database.Transaction([&] {
    for (int number = 0; number < kPlayers; ++number) {
      const std::string id = fmt::format("2{:07}", number);
      const int64_t bingos = random() % 3 == 0 ? 0 : 1 + random() % 400;
      database.Run(R"(INSERT INTO players (id, secret_hash, invite_code, name, head_picture, email, user_type,
                                           registered, bingos)
                      VALUES (?1, ?1, 's' || ?1, ?2, '1', '', 1, 0, ?3))",
                   {id, NameOf(random), bingos});
      for (const auto& [board, period] : periods) {
        database.Run("INSERT INTO scores (board, period, player, bingos, reached) VALUES (?, ?, ?, ?, ?)",
                     {board, period, id, int64_t(1 + random() % 300), now + int64_t(random() % 1'000'000'000)});
      }
    }
    int64_t other = 0, invited = 0;
    const auto next = [&] { return fmt::format("2{:07}", other++ % kPlayers); };
    for (const std::string& asker : askers) {
      for (const auto& [board, period] : periods) {
        database.Run("INSERT INTO scores (board, period, player, bingos, reached) VALUES (?, ?, ?, ?, ?)",
                     {board, period, asker, int64_t(1 + random() % 300), now});
      }
      for (int i = 0; i < kFriends; ++i) {
        database.Run("INSERT OR IGNORE INTO friends VALUES (?1, ?2), (?2, ?1)", {asker, next()});
      }
      for (int i = 0; i < kInboxMessages; ++i) {
        database.Run("INSERT INTO messages VALUES (NULL, ?, ?, 1, 12, ?, ?)",
                     {next(), asker, fmt::format("A line of chat, number {}, of a friend's.", i), now});
      }
      for (int i = 0; i < kUnplayedInvitees + kPlayedInvitees; ++i) {
        const std::string invitee = fmt::format("2{:07}", invited++);
        database.Run("UPDATE players SET inviter = ?, bingos = ? WHERE id = ?",
                     {asker, int64_t(i < kUnplayedInvitees ? 0 : 1), invitee});
        database.Run("INSERT INTO invites VALUES (?, ?, NULL)", {invitee, asker});
      }
    }
  });
}

struct Kind {
  std::string name;
  std::vector<double> times;
};

}  // namespace

bool MeasureQuestions(const std::filesystem::path& folder) {
  const sys_days today = floor<days>(system_clock::now());
  server::Database database((folder / "questions.db").string());
  std::vector<std::string> askers;
  std::vector<std::string> uniqueIds;
  {
    const server::RateLimit allAtOnce{kAskers, 1};
    server::GameService service(database, {allAtOnce, allAtOnce});
    for (int number = 0; number < kAskers; ++number) {
      QuietSession session;
      uniqueIds.push_back(fmt::format("asker-{}", number));
      const Table account = {
          {"UniqueId", uniqueIds.back()}, {"Name", "Asker"}, {"HeadPic", "1"}, {"Email", ""}, {"UserType", 1}};
      session.repliedTo = BingoNetPrt::Register;
      service.Handle(session, BingoNetPrt::Register, account.dump());
      askers.push_back(Table::parse(session.reply)["GameId"]);
    }
  }
  const auto seeding = Clock::now();
  Seed(database, askers, today);
  fmt::print("seeded {} players in {:.1f} s\n", kPlayers, duration<double>(Clock::now() - seeding).count());

  const auto starting = Clock::now();
  server::GameService service(database);
  fmt::print("the service started, reading the boards under way, in {:.0f} ms\n",
             duration<double, std::milli>(Clock::now() - starting).count());
  std::map<int, Kind> kinds = {{0, {"a board and the place on it"}},
                               {1, {"the ranks of finished periods"}},
                               {2, {"a name search"}},
                               {3, {"a full inbox"}},
                               {4, {"an inviter's rewards and friends"}}};
  std::map<std::string, double> slowestSearch;
  for (int round = 0; round < 5; ++round) {
    for (int number = 0; number < kAskers; ++number) {
      QuietSession session;
      session.address = fmt::format("127.1.{}.{}", round, number + 1);
      session.repliedTo = BingoNetPrt::Login;
      service.Handle(session, BingoNetPrt::Login,
                     Table{{"UniqueId", uniqueIds[number]}, {"GameId", askers[number]}}.dump());
      // The first of each asker's lobby messages counts its invite rewards: that is the one measured.
      if (round == 0) kinds[4].times.push_back(Timed(service, session, BingoNetPrt::GetPlayerFriends, ""));
      // Each asker has finished periods to be rewarded for only once.
      if (round == 0) kinds[1].times.push_back(Timed(service, session, BingoNetPrt::PlayerGetRankRward, ""));
      kinds[0].times.push_back(
          Timed(service, session, BingoNetPrt::GetRankList, Table{{"RankType", 1 + (number + round) % 3}}.dump()));
      for (int search = 0; search < 3; ++search) {
        const char* text = kSearches[(number * 3 + search + round) % std::size(kSearches)];
        kinds[2].times.push_back(Timed(service, session, BingoNetPrt::SearchPlayer, Table{{"Msg", text}}.dump()));
        slowestSearch[text] = std::max(slowestSearch[text], kinds[2].times.back());
      }
      kinds[3].times.push_back(Timed(service, session, BingoNetPrt::GetPlayerAllMessage, ""));
    }
  }
  bool within = true;
  for (auto& [number, kind] : kinds) {
    std::ranges::sort(kind.times);
    const double p99 = kind.times[kind.times.size() * 99 / 100];
    fmt::print("{} on {} players: {} asked, p50 {:.3f} ms, p99 {:.3f} ms (target {} ms), max {:.3f} ms\n", kind.name,
               kPlayers, kind.times.size(), kind.times[kind.times.size() / 2], p99, kTargetP99Ms, kind.times.back());
    within = within && p99 <= kTargetP99Ms;
  }
  std::string searches;
  for (const auto& [text, ms] : slowestSearch) searches += fmt::format(" \"{}\" {:.2f} ms", text, ms);
  fmt::print("the slowest search of each text:{}\n", searches);
  return within;
}
