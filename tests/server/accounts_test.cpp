#include "server/accounts.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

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
  for (const Table& user : accounts.Search(searcher, "marta")) names.push_back(user["Name"]);
  ASSERT_EQ(names.size(), 50u);
  EXPECT_THAT(std::vector(names.begin(), names.begin() + 4), ElementsAre("Marta", "Marta7", "xMARTAx", "Marta-000000"));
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
    for (const Table& user : accounts.Search("c", text)) found.push_back(user["Name"]);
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
