#include <fmt/core.h>

#include "net/protocol.h"
#include "server/leaderboards.h"
#include "server/quotas.h"
#include "server/social.h"
#include "support/local_server.h"
#include "support/player_letters.h"

using testing::ElementsAre;
using testing::IsEmpty;
using Id = BingoNetPrt;
using namespace PlayerLetters;

namespace {

/// The content of a gift, a request or an answer, with the id of the one that it is or answers.
Json Items(const std::string& type, const Json& count, const std::string& id = "", const std::string& detail = "") {
  Json content{{"itemType", type}, {"itemCount", count}, {"detail", detail}};
  if (!id.empty()) content.Set("id", id);
  return content;
}

Json Letter(const ServerClient& to, int contentType, const Json& content, int kind = 1) {
  return PlayerLetters::Letter(to, contentType, content.Dump(), kind);
}

Json Receipt(int code, const ServerClient& to, int contentType, const std::string& id) {
  return {{"Code", code}, {"Target", to.gameId}, {"Contenttype", contentType}, {"Id", id}};
}

/// Players who each play from a machine of their own, so that no rule of one address is what stops them.
class PlayersApart : public testing::Test {
 protected:
  ServerClient& Join(const std::string& name) {
    const std::string from = fmt::format("127.0.0.{}", 2 + m_Clients.size());
    m_Clients.emplace_back(server.port, from.c_str()).SignUp(name);
    return m_Clients.back();
  }

  static void MakeFriends(ServerClient& one, ServerClient& other) {
    one.Tell(Id::PlayerMessage, Letter(other, kFriendRequest, std::string(), kAsking));
    ASSERT_EQ(other.CodeOf(Id::PlayerChangeRelation, {{"OtherGameId", one.gameId}, {"RelationType", 1}}), 1);
    other.Pushes(Id::PlayerMessage);
  }

  /// The contents of the messages waiting for the player, which leave the inbox as read.
  static std::vector<Json> Read(ServerClient& player) {
    std::vector<Json> contents;
    for (Json inbox; (inbox = player.Ask(Id::GetPlayerAllMessage))["Code"].AsInt() == 1;) {
      for (const Json& package : inbox["Msg"].Items()) {
        contents.push_back(package["Msg"]["Content"]);
        player.Ask(Id::PlayerOpretionMessage, {{"MsgId", package["Msg"]["Msgid"].Dump()}, {"State", 2}});
      }
    }
    player.Pushes(Id::PlayerMessage);
    return contents;
  }

  LocalServer server;
  std::deque<ServerClient> m_Clients;
  ServerClient& ann = Join("Ann");
  ServerClient& bob = Join("Bob");
};

TEST_F(PlayersApart, AnAnswerTakesTheOneItAnswersAndACopyIsStoredOnce) {
  MakeFriends(ann, bob);
  const Json first = Items("Coin", 5, "r1"), second = Items("Coin", 5, "r2");
  for (const Json& request : {first, second, second}) {
    EXPECT_EQ(ann.Ask(Id::PlayerMessage, Letter(bob, kGiftRequest, request, kAsking)),
              Receipt(1, bob, kGiftRequest, request["id"].Text()));
  }
  const std::vector<Json> waiting = bob.Ask(Id::GetPlayerAllMessage)["Msg"].Items();
  ASSERT_EQ(waiting.size(), 2u);

  // The second is answered first, and the message 17 that follows its answer finds it gone.
  EXPECT_EQ(bob.Ask(Id::PlayerMessage, Letter(ann, kRequestGranted, second)), Receipt(1, ann, kRequestGranted, "r2"));
  EXPECT_EQ(bob.CodeOf(Id::PlayerOpretionMessage, {{"MsgId", waiting[1]["Msg"]["Msgid"].Dump()}, {"State", 4}}), 4);
  EXPECT_EQ(bob.Ask(Id::PlayerMessage, Letter(ann, kRequestGranted, Items("Coin", 5, "r3"))),
            Receipt(0, ann, kRequestGranted, "r3"));
  EXPECT_EQ(bob.Ask(Id::PlayerMessage, Letter(ann, kRequestGranted, first)), Receipt(1, ann, kRequestGranted, "r1"));
  EXPECT_EQ(ann.Pushes(Id::PlayerMessage).size(), 2u);

  // An answer from an older game, without an id, takes the oldest request with its items.
  ann.Ask(Id::PlayerMessage, Letter(bob, kGiftRequest, Items("Key", 2, "r4"), kAsking));
  ann.Ask(Id::PlayerMessage, Letter(bob, kGiftRequest, Items("Key", 2, "r5"), kAsking));
  bob.Tell(Id::PlayerMessage, Letter(ann, kRequestGranted, Items("Key", 2)));
  EXPECT_EQ(ann.Pushes(Id::PlayerMessage).size(), 1u);
  EXPECT_THAT(Read(bob), ElementsAre(Items("Key", 2, "r5").Dump()));
}

TEST_F(PlayersApart, ACopyIsAcknowledgedBeforeTheSendersRatesAreCharged) {
  MakeFriends(ann, bob);
  const int burst = int(server::kPlayerMessages.burst);
  int stored = 0;
  for (int i = 0; i < burst + 1; ++i) {
    stored += ann.CodeOf(Id::PlayerMessage, Letter(bob, kGift, Items("Coin", 1, fmt::format("g{}", i)), kAsking));
  }
  EXPECT_LT(stored, burst + 1);
  EXPECT_EQ(ann.Ask(Id::PlayerMessage, Letter(bob, kGift, Items("Coin", 1, "g0"), kAsking)),
            Receipt(1, bob, kGift, "g0"));
  EXPECT_EQ(Read(bob).size(), size_t(stored));
}

TEST_F(PlayersApart, GiftsAndRequestsPassOnlyBetweenFriendsAndOnlyWithTheirItems) {
  ServerClient& cyd = Join("Cyd");
  MakeFriends(ann, bob);
  for (const int type : {kGift, kGiftRequest}) {
    EXPECT_EQ(cyd.Ask(Id::PlayerMessage, Letter(bob, type, Items("Coin", 1, "c"), kAsking)),
              Receipt(0, bob, type, "c"));
    EXPECT_EQ(cyd.CodeOf(Id::PlayerMessage, Letter(bob, type, Items("Coin", 1), kAsking)), 0);
  }
  const std::string powerUps = R"([{"type":"Bingo","count":2}])";
  const std::vector<std::string> broken = {
      R"({"itemType":"Coin","itemCount":5.0,"detail":"","id":"b1"})",
      R"({"itemType":"Coin","itemCount":"5","detail":"","id":"b2"})",
      R"({"itemType":"Coin","itemCount":0,"detail":"","id":"b3"})",
      R"({"itemType":"Coin","itemCount":2147483648,"detail":"","id":"b4"})",
      R"({"itemType":"Gem","itemCount":5,"detail":"","id":"b5"})",
      R"({"itemType":"Coin","itemCount":5,"detail":5,"id":"b6"})",
      R"({"itemType":"Coin","itemCount":5,"detail":"","id":7})",
      Items("Coin", 2, "b8", powerUps).Dump(),
      Items("Power", 3, "b9", powerUps).Dump(),
      Items("Power", 1, "b10", "[1]").Dump(),
      Items("Coin", 5, std::string(41, 'x')).Dump(),
      "5 coins",
  };
  for (const std::string& content : broken) {
    EXPECT_EQ(ann.CodeOf(Id::PlayerMessage, Letter(bob, kGift, content, kAsking)), 0) << content;
  }
  EXPECT_THAT(bob.Pushes(Id::PlayerMessage), IsEmpty());

  // A gift that is taken comes back with its power-ups; one that is asked for travels without any.
  EXPECT_EQ(ann.CodeOf(Id::PlayerMessage, Letter(bob, kGift, Items("Power", 2, "p", powerUps), kAsking)), 1);
  EXPECT_EQ(ann.CodeOf(Id::PlayerMessage, Letter(bob, kGiftRequest, Items("Power", 2, "q", powerUps), kAsking)), 0);
  EXPECT_EQ(bob.CodeOf(Id::PlayerMessage, Letter(ann, kGiftTaken, Items("Power", 2, "p", powerUps))), 1);

  // The friendship ends, and with it the gifts; an answer to one still sent goes through.
  ann.Ask(Id::PlayerMessage, Letter(bob, kGift, Items("Key", 1, "k"), kAsking));
  ann.Ask(Id::PlayerChangeRelation, {{"OtherGameId", bob.gameId}, {"RelationType", 4}});
  EXPECT_EQ(ann.CodeOf(Id::PlayerMessage, Letter(bob, kGift, Items("Key", 1, "l"), kAsking)), 0);
  EXPECT_EQ(bob.CodeOf(Id::PlayerMessage, Letter(ann, kGiftTaken, Items("Key", 1, "k"))), 1);
}

TEST_F(PlayersApart, StrangersHaveASmallShareOfAnInboxAndFriendsAlwaysGetThrough) {
  MakeFriends(ann, bob);
  for (int i = 0; i < 12; ++i) {
    ServerClient& stranger = Join(fmt::format("Stranger{}", i));
    for (int line = 0; line < 10; ++line) stranger.Tell(Id::PlayerMessage, Letter(bob, kChat, std::string("Hi")));
  }
  EXPECT_EQ(bob.Pushes(Id::PlayerMessage).size(), size_t(server::kStrangersShareOfInbox));
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(ann.CodeOf(Id::PlayerMessage, Letter(bob, kGift, Items("Coin", 1, fmt::format("g{}", i)), kAsking)), 1);
  }
  EXPECT_EQ(Read(bob).size(), size_t(server::kStrangersShareOfInbox) + 30);
}

TEST_F(PlayersApart, ALikeCountsOnceADayFromEachAdmirer) {
  for (int i = 0; i < 9; ++i) {
    ServerClient& admirer = Join(fmt::format("Admirer{}", i));
    for (int like = 0; like < 5; ++like) admirer.Tell(Id::LikeOtherPlayer, {{"Msg", bob.gameId}});
  }
  ann.Tell(Id::LikeOtherPlayer, {{"Msg", bob.gameId}});
  EXPECT_EQ(ann.Ask(Id::GetPlayerDetail, {{"GameId", bob.gameId}})["Msgs"][1]["Likes"].AsInt(), 10);
  EXPECT_EQ(bob.Pushes(Id::LikeOtherPlayer).size(), 10u);
}

TEST_F(PlayersApart, AnInviterEarnsForInviteesWhoPlayAndNoMoreThanADaysShare) {
  const int invitees = int(server::kMostInviteRewardsInADay) + 2;
  std::vector<ServerClient*> joined;
  for (int i = 0; i < invitees; ++i) {
    joined.push_back(&Join(fmt::format("Invitee{}", i)));
    ASSERT_EQ(joined.back()->CodeOf(Id::ComitFirendInviteCode, {{"InviteCode", ann.inviteCode}}), 1);
  }
  ann.Ask(Id::GetPlayerFriends);
  EXPECT_THAT(ann.Pushes(Id::GetInivtReward), IsEmpty());

  joined[0]->Ask(Id::PlayerEventSync, {{"EventType", "WinBingo"}, {"EventData", "2"}});
  EXPECT_EQ(ann.Pushes(Id::GetInivtReward).size(), 1u);

  for (ServerClient* invitee : joined) invitee->Ask(Id::UpdatePlayerDetail, {{"Cardsplayed", 4}});
  ann.Ask(Id::GetPlayerFriends);
  ann.Ask(Id::GetPlayerFriends);
  EXPECT_EQ(ann.Pushes(Id::GetInivtReward).size(), size_t(server::kMostInviteRewardsInADay) - 1);
}

TEST_F(PlayersApart, BingosComeNoFasterThanRoundsAllow) {
  const Json round{{"EventType", "WinBingo"}, {"EventData", std::to_string(server::kMostBingosInRound)}};
  EXPECT_EQ(ann.CodeOf(Id::PlayerEventSync,
                       {{"EventType", "WinBingo"}, {"EventData", std::to_string(server::kMostBingosInRound + 1)}}),
            0);
  int reported = 0;
  for (int i = 0; i < 20; ++i) reported += ann.CodeOf(Id::PlayerEventSync, round);
  EXPECT_EQ(reported, int(server::kRoundsAtOnce));
  EXPECT_EQ(bob.CodeOf(Id::PlayerEventSync, round), 1);
  EXPECT_EQ(ann.Ask(Id::GetRankList, {{"RankType", 1}})["Self"]["Score"].AsInt(),
            server::kRoundsAtOnce * server::kMostBingosInRound);
}

}  // namespace
