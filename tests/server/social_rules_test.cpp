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

constexpr int kRequestRefused = 7;

/// A message as its addressee gets it: its content type and its content.
std::pair<int, std::string> Sent(int contentType, const Json& content) { return {contentType, content.Dump()}; }

/// The messages pushed to the player since the last call, without the receipts of what the player sent.
std::vector<std::pair<int, std::string>> Messages(ServerClient& player) {
  std::vector<std::pair<int, std::string>> got;
  for (const Json& push : player.Pushes(Id::PlayerMessage)) {
    const Json& message = push["Msg"]["Msg"];
    if (message.IsObject()) got.emplace_back(message["Contenttype"].AsInt(), message["Content"].Text());
  }
  return got;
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
  // Each is an object, sent as the text that it is, and breaks one rule only: the sound one at the end goes through.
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
      R"({"itemType":"Coin","detail":"","id":"b12"})",
  };
  for (const std::string& content : broken) {
    ASSERT_TRUE(Json::Parse(content).IsObject()) << content;
    EXPECT_EQ(ann.CodeOf(Id::PlayerMessage, PlayerLetters::Letter(bob, kGift, content, kAsking)), 0) << content;
  }
  EXPECT_THAT(bob.Pushes(Id::PlayerMessage), IsEmpty());
  const std::string sound = R"({"itemType":"Coin","itemCount":5,"detail":"","id":"b0"})";
  EXPECT_EQ(ann.CodeOf(Id::PlayerMessage, PlayerLetters::Letter(bob, kGift, sound, kAsking)), 1);
  EXPECT_EQ(bob.Pushes(Id::PlayerMessage).size(), 1u);

  // A gift that is taken comes back with its power-ups; one that is asked for travels without any.
  EXPECT_EQ(ann.CodeOf(Id::PlayerMessage, Letter(bob, kGift, Items("Power", 2, "p", powerUps), kAsking)), 1);
  EXPECT_EQ(ann.CodeOf(Id::PlayerMessage, Letter(bob, kGiftRequest, Items("Power", 2, "q", powerUps), kAsking)), 0);
  EXPECT_EQ(bob.CodeOf(Id::PlayerMessage, Letter(ann, kGiftTaken, Items("Power", 2, "p", powerUps))), 1);

  // The friendship ends, and with it the gifts.
  ann.Ask(Id::PlayerMessage, Letter(bob, kGift, Items("Key", 1, "k"), kAsking));
  bob.Pushes(Id::PlayerMessage);
  ann.Ask(Id::PlayerChangeRelation, {{"OtherGameId", bob.gameId}, {"RelationType", 4}});
  ann.Pushes(Id::PlayerMessage);
  EXPECT_EQ(ann.CodeOf(Id::PlayerMessage, Letter(bob, kGift, Items("Key", 1, "l"), kAsking)), 0);
}

// What will never be answered is refused in its addressee's name, so that its sender's game forgets a request and
// gets a gift back; the answer that comes too late is refused, and gives the friend back what it paid.
TEST_F(PlayersApart, AGiftOrRequestLeftUnansweredGoesBackToItsSender) {
  MakeFriends(ann, bob);
  const Json gift = Items("Coin", 3, "g"), request = Items("Key", 2, "r");
  ann.Tell(Id::PlayerMessage, Letter(bob, kGift, gift, kAsking));
  ann.Tell(Id::PlayerMessage, Letter(bob, kGiftRequest, request, kAsking));
  const std::vector<Json> waiting = bob.Ask(Id::GetPlayerAllMessage)["Msg"].Items();
  ASSERT_EQ(waiting.size(), 2u);
  Messages(ann);
  Messages(bob);

  // Bob's game dismisses both as read, as it does what it cannot act on.
  for (const Json& package : waiting) {
    EXPECT_EQ(bob.CodeOf(Id::PlayerOpretionMessage, {{"MsgId", package["Msg"]["Msgid"].Dump()}, {"State", 2}}), 1);
  }
  EXPECT_THAT(Messages(ann), ElementsAre(Sent(kGiftRefused, gift), Sent(kRequestRefused, request)));
  EXPECT_EQ(bob.Ask(Id::PlayerMessage, Letter(ann, kRequestGranted, request)), Receipt(0, ann, kRequestGranted, "r"));

  // An answer takes its gift out first, so nothing more goes back.
  const Json small = Items("Coin", 1, "h");
  ann.Tell(Id::PlayerMessage, Letter(bob, kGift, small, kAsking));
  const Json taken = bob.Ask(Id::GetPlayerAllMessage)["Msg"][0]["Msg"];
  Messages(bob);
  EXPECT_EQ(bob.CodeOf(Id::PlayerMessage, Letter(ann, kGiftTaken, small)), 1);
  EXPECT_EQ(bob.CodeOf(Id::PlayerOpretionMessage, {{"MsgId", taken["Msgid"].Dump()}, {"State", 4}}), 4);
  EXPECT_THAT(Messages(ann), ElementsAre(Sent(kGiftTaken, small)));

  // Ending the friendship sends back what waits between the two, both ways.
  const Json key = Items("Key", 1, "k"), coins = Items("Coin", 4, "s");
  ann.Tell(Id::PlayerMessage, Letter(bob, kGift, key, kAsking));
  bob.Tell(Id::PlayerMessage, Letter(ann, kGiftRequest, coins, kAsking));
  bob.Ask(Id::PlayerChangeRelation, {{"OtherGameId", ann.gameId}, {"RelationType", 4}});
  EXPECT_THAT(Messages(ann), ElementsAre(Sent(kGiftRequest, coins), Sent(kGiftRefused, key)));
  EXPECT_THAT(Messages(bob), ElementsAre(Sent(kGift, key), Sent(kRequestRefused, coins)));
  EXPECT_EQ(bob.Ask(Id::PlayerMessage, Letter(ann, kGiftTaken, key)), Receipt(0, ann, kGiftTaken, "k"));
}

TEST_F(PlayersApart, RequestsHaveABoundOfTheirOwnAndGiftsStillGo) {
  MakeFriends(ann, bob);
  int stored = 0;
  for (int i = 0; i <= int(server::kMaxRequestsFromSender); ++i) {
    stored += ann.CodeOf(Id::PlayerMessage, Letter(bob, kGiftRequest, Items("Key", 1, fmt::format("r{}", i)), kAsking));
  }
  EXPECT_EQ(stored, server::kMaxRequestsFromSender);
  EXPECT_EQ(ann.CodeOf(Id::PlayerMessage, Letter(bob, kGift, Items("Coin", 1, "g"), kAsking)), 1);
}

// Friends who ask for all they may and never come back: whether the player leaves their requests unanswered or ends
// the friendship, the refusals stored in the player's name stand in for what the friends put in, and take none of the
// player's own share.
TEST_F(PlayersApart, RefusalsInAPlayersNameTakeNoneOfTheirShare) {
  ServerClient& fay = Join("Fay");
  MakeFriends(ann, fay);
  const std::vector<ServerClient*> askers = {&bob, &Join("Cyd"), &Join("Dee"), &Join("Eve")};
  for (size_t i = 0; i < askers.size(); ++i) {
    ServerClient& asker = *askers[i];
    MakeFriends(asker, ann);
    int stored = 0;
    for (int r = 0; r < int(server::kMaxRequestsFromSender); ++r) {
      stored +=
          asker.CodeOf(Id::PlayerMessage, Letter(ann, kGiftRequest, Items("Key", 1, fmt::format("r{}", r)), kAsking));
    }
    ASSERT_EQ(stored, server::kMaxRequestsFromSender);
    if (i % 2) {
      Read(ann);
    } else {
      ann.Ask(Id::PlayerChangeRelation, {{"OtherGameId", asker.gameId}, {"RelationType", 4}});
    }
    const auto refusals = Messages(asker);
    EXPECT_EQ(std::ranges::count(refusals, kRequestRefused, [](const auto& sent) { return sent.first; }),
              server::kMaxRequestsFromSender);
  }
  ASSERT_GE(int64_t(askers.size()) * server::kMaxRequestsFromSender, server::kMaxWaitingFromSender);
  EXPECT_EQ(ann.CodeOf(Id::PlayerMessage, Letter(fay, kGift, Items("Coin", 1, "g"), kAsking)), 1);
}

// Two devices of one player answer one gift: the first answer is the only one, and a copy of it is still a copy.
TEST_F(PlayersApart, OneAnswerIsFinalAndNoGrantThatCannotBeHeldGoesThrough) {
  MakeFriends(ann, bob);
  ann.Tell(Id::PlayerMessage, Letter(bob, kGift, Items("Coin", 2, "g"), kAsking));
  Messages(bob);
  const auto answer = [](const std::string& answerId) {
    Json content = Items("Coin", 2, "g");
    content.Set("answerId", answerId);
    return content;
  };
  const std::vector<std::tuple<int, std::string, int>> answers = {
      {kGiftTaken, "phone", 1}, {kGiftTaken, "phone", 1}, {kGiftTaken, "tablet", 0}, {kGiftRefused, "tablet", 0}};
  for (const auto& [contentType, device, code] : answers) {
    EXPECT_EQ(bob.CodeOf(Id::PlayerMessage, Letter(ann, contentType, answer(device))), code) << device;
  }
  EXPECT_THAT(Messages(ann), ElementsAre(Sent(kGiftTaken, answer("phone"))));

  // Ann can hold no more coins, as her game last said, and keys still fit.
  ann.Ask(Id::UpdatePlayerDetail, {{"Coin", INT64_MAX - 3}, {"Key", 7}});
  ann.Tell(Id::PlayerMessage, Letter(bob, kGiftRequest, Items("Coin", 4, "c"), kAsking));
  ann.Tell(Id::PlayerMessage, Letter(bob, kGiftRequest, Items("Key", 4, "k"), kAsking));
  Messages(bob);
  EXPECT_EQ(bob.CodeOf(Id::PlayerMessage, Letter(ann, kRequestGranted, Items("Coin", 4, "c"))), 0);
  EXPECT_EQ(bob.CodeOf(Id::PlayerMessage, Letter(ann, kRequestGranted, Items("Key", 4, "k"))), 1);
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
