#include "server/accounts.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/engine_test.h"

using namespace std::chrono;
using server::Table;
using testing::ElementsAre;

namespace {

constexpr server::Time kMonday = sys_days(2026y / June / 29) + 9h;

class InviteRewards : public testing::Test {
 protected:
  std::string Player(const std::string& name) {
    const Table account = {{"UniqueId", name}, {"Name", name}, {"HeadPic", "1"}, {"Email", ""}, {"UserType", 1}};
    return accounts.Register(account, kMonday)["GameId"];
  }
  std::string InviteCode(const std::string& player) { return accounts.User(player)["Invitecode"]; }
  /// Invitees of the inviter who each play a first round, all before the inviter next comes to the lobby.
  void InviteesPlay(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string invitee = Player(fmt::format("invitee-{}", invited++));
      accounts.RedeemInviteCode(invitee, InviteCode(inviter));
      accounts.UpdateDetail(invitee, {{"Cardsplayed", 1}});
    }
  }
  /// What the inviter is given on coming to the lobby on each of these days, twice each day.
  std::vector<int64_t> Rewards(std::initializer_list<int> days) {
    std::vector<int64_t> given;
    for (const int day : days) {
      for (int twice = 0; twice < 2; ++twice)
        given.push_back(accounts.TakeInviteRewards(inviter, kMonday + ::days(day)));
    }
    return given;
  }

  server::Database database{":memory:"};
  server::Accounts accounts{database};
  const std::string inviter = Player("inviter");
  int invited = 0;
};

TEST_F(InviteRewards, ManyEarnedAtOnceAreGivenADaysShareAtATimeAndNoneIsLost) {
  constexpr int kShare = int(server::kMostInviteRewardsInADay);
  const std::string idle = Player("idle");
  accounts.RedeemInviteCode(idle, InviteCode(inviter));
  InviteesPlay(2 * kShare + 3);
  EXPECT_THAT(Rewards({0, 1, 2, 3}), ElementsAre(kShare, 0, kShare, 0, 3, 0, 0, 0));

  // A share given in part leaves the rest of the day's share for those who play later that day.
  InviteesPlay(kShare - 4);
  EXPECT_THAT(Rewards({4}), ElementsAre(kShare - 4, 0));
  InviteesPlay(kShare);
  EXPECT_THAT(Rewards({4, 5}), ElementsAre(4, 0, kShare - 4, 0));
}

// A search reads only the first matches of the names' index, which must come shortest first, renamed ones too.
TEST(ServerAccounts, SearchListsTheShortestNamesThatContainTheTextAmongMany) {
  server::Database database(":memory:");
  server::Accounts accounts(database);
  const auto player = [&](const std::string& name) {
    const Table account = {{"UniqueId", name}, {"Name", name}, {"HeadPic", "1"}, {"Email", ""}, {"UserType", 1}};
    return accounts.Register(account, kMonday)["GameId"].get<std::string>();
  };
  const std::string searcher = player("Searcher");
  std::vector<std::string> many;
  for (int i = 0; i < 300; ++i) many.push_back(player(fmt::format("Marta-{:06}", i)));
  player("Marta7");
  player("xMARTAx");
  accounts.ChangeBaseInfo(many[250], {{"ChangeType", 1}, {"Vlaue", "Marta"}});
  std::vector<std::string> names;
  for (const std::string& user : accounts.Search(searcher, "marta")) names.push_back(Table::parse(user)["Name"]);
  ASSERT_EQ(names.size(), 50u);
  EXPECT_THAT(std::vector(names.begin(), names.begin() + 4), ElementsAre("Marta", "Marta7", "xMARTAx", "Marta-000000"));
}

// A search looks in every piece of the names' index, so one left in many pieces is merged as the accounts are opened,
// and finds what it found before in the same order. The merge is copied into the file before any answer.
TEST(ServerAccounts, ANamesIndexInManyPiecesIsMergedAndFindsTheSame) {
  const std::string file = (TestFolder() / "server.db").string();
  server::Database database(file);
  const auto pieces = [&] { return database.First("SELECT count(DISTINCT segid) FROM player_names_idx")->Int(0); };
  const auto found = [](server::Accounts& accounts) {
    std::vector<std::string> names;
    for (const char* text : {"mar", "ta-0", "a", "Marta-000007"}) {
      for (const std::string& user : accounts.Search("nobody", text)) names.push_back(Table::parse(user)["Name"]);
    }
    return names;
  };
  std::vector<std::string> before;
  {
    server::Accounts accounts(database);
    // Each name in a piece of its own, as names added in bulk leave them.
    database.Run("INSERT INTO player_names (player_names, rank) VALUES ('automerge', 0)");
    database.Run("INSERT INTO player_names (player_names, rank) VALUES ('crisismerge', 100)");
    for (int i = 0; i < 40; ++i) {
      const std::string name = i % 3 ? fmt::format("Marta-{:06}", 39 - i) : fmt::format("xmar{}", 39 - i);
      accounts.Register({{"UniqueId", name}, {"Name", name}, {"HeadPic", "1"}, {"Email", ""}, {"UserType", 1}},
                        kMonday);
    }
    ASSERT_EQ(pieces(), 40);
    before = found(accounts);
  }
  server::Accounts accounts(database);
  EXPECT_EQ(pieces(), 1);
  EXPECT_EQ(std::filesystem::file_size(file + "-wal"), 0u);
  EXPECT_EQ(found(accounts), before);
  EXPECT_THAT(std::vector(before.begin(), before.begin() + 3), ElementsAre("xmar0", "xmar3", "xmar6"));
}

// Lists write their users out without building tables: the text must be what a table's would be, escapes and all.
TEST(ServerAccounts, AWrittenUserIsTheTextOfItsTable) {
  using Values = std::vector<std::variant<int64_t, std::string>>;
  const std::vector<Values> rows = {
      {"12345678", "abc234", "", "Marta", "1", int64_t(1), "2026-06-29 09:00:00", ""},
      {"1", "a\"b", "87654321", "Say \"hi\" \\ back\n\t\x01", "http://x/y.png", int64_t(-3), "", "me@x.org"},
      {"", "", "", "Анна 李", "", int64_t(9223372036854775807), "1970-01-01 00:00:00", "é@x"},
  };
  for (const Values& values : rows) {
    const server::Row row{{std::string("before")}};
    server::Row shifted = row;
    shifted.values.insert(shifted.values.end(), values.begin(), values.end());
    std::string written = "[";
    server::Accounts::WriteUser(written, shifted, 1);
    EXPECT_EQ(written, "[" + server::Accounts::UserIn(shifted, 1).dump()) << server::Accounts::UserIn(shifted, 1);
  }
}

// The names' index and the invitees who have played came after the players: a file from before gets them once.
TEST(ServerAccounts, AnOlderFileFindsItsPlayersByNameAndRewardsItsInviters) {
  const std::string file = (TestFolder() / "server.db").string();
  {
    server::Database older(file);
    older.Transaction([&] {
      for (const server::Sql dropped : std::initializer_list<server::Sql>{
               "DROP TABLE player_names", "DROP TRIGGER player_named", "DROP TRIGGER player_renamed",
               "DROP INDEX players_by_name_length", "DROP TABLE invitees_played", "DROP TRIGGER invitee_plays",
               "DROP TRIGGER invitee_joins"}) {
        older.Run(dropped);
      }
      older.Run(R"(INSERT INTO players (id, secret_hash, invite_code, name, head_picture, email, user_type, registered,
                                        inviter, bingos)
                   VALUES ('a', x'00', 'aaaaaa', 'Annabel', '1', '', 1, 0, '', 0),
                          ('b', x'01', 'bbbbbb', 'Bob', '1', '', 1, 0, 'a', 2),
                          ('c', x'02', 'cccccc', 'Cy', '1', '', 1, 0, 'a', 0))");
      older.Run("INSERT INTO invites VALUES ('b', 'a', NULL), ('c', 'a', NULL)");
    });
  }
  const auto names = [](server::Accounts& accounts, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& user : accounts.Search("c", text)) found.push_back(Table::parse(user)["Name"]);
    return found;
  };
  for (int opening = 0; opening < 2; ++opening) {
    server::Database database(file);
    server::Accounts accounts(database);
    database.Transaction([&] {
      EXPECT_THAT(names(accounts, "nnab"), ElementsAre("Annabel"));
      EXPECT_THAT(names(accounts, "b"), ElementsAre("Bob", "Annabel"));
      EXPECT_EQ(accounts.TakeInviteRewards("a", kMonday), opening == 0 ? 1 : 0);
    });
  }
}

}  // namespace
