/*
 * Drives a running server over its sockets as game clients would, and checks the replies, the
 * pushes to other players and what is left after a restart. Most tests use a fixture that starts a
 * server process with two signed-in players; the last runs the server inside the test to shorten
 * its idle limit. Requests that expect an answer go through Ask or CodeOf, others through Tell,
 * and Pushes then collects what arrived unasked. In the replies checked here, code 1 is success, 0
 * a refusal, 3 unusable content, and 6 an empty list for a signed-in player, so a 6 also proves
 * that a connection still works.
 */
#include <sys/socket.h>

#include "engine/base/files.h"
#include "net/protocol.h"
#include "net/wire.h"
#include "server/quotas.h"
#include "server/tcp_server.h"
#include "support/hex.h"
#include "support/local_server.h"
#include "support/player_letters.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Id = BingoNetPrt;
using namespace PlayerLetters;

namespace {

/// The content of a gift, a request for one, or an answer to either.
std::string Items(const std::string& type, int count, const std::string& detail = "") {
  // The detail is itself JSON held as text, so it is escaped once more when the letter is written
  // out.
  return Json{{"itemType", type}, {"itemCount", count}, {"detail", detail}}.Dump();
}

Json Account(const std::string& uniqueId) {
  return {{"UniqueId", uniqueId}, {"Name", "New"}, {"HeadPic", "1"}, {"Email", ""}, {"UserType", 1}};
}

Json Relation(const ServerClient& other, int relation) {
  return {{"OtherGameId", other.gameId}, {"RelationType", relation}};
}

std::vector<std::string> Names(const Json& list) {
  std::vector<std::string> names;
  for (const Json& user : list.Items()) names.push_back(user["Name"].Text());
  return names;
}

// Ann and Bob sign up while the fixture is built, so the server and the client list must be
// declared before them.
class Server : public testing::Test {
 protected:
  ServerClient& Connect() { return m_Clients.emplace_back(server.port); }
  // A name that has signed up before leads back to its account on a new connection, which is how
  // tests return after a restart.
  ServerClient& Join(const std::string& name) {
    Connect().SignUp(name);
    return m_Clients.back();
  }

  // Connections made before this are lost, so tests join again afterwards. The old client objects
  // remain useful for their game ids and invite codes.
  void Restart() {
    server.Kill();
    server.Start();
  }

  // The last step throws away the request that was pushed to the other player, so that later
  // counts of pushes start from zero.
  static void Befriend(ServerClient& one, ServerClient& other) {
    one.Tell(Id::PlayerMessage, Letter(other, kFriendRequest, "", kAsking));
    other.Ask(Id::PlayerChangeRelation, Relation(one, 1));
    other.Pushes(Id::PlayerMessage);
  }

  LocalServer server;
  // A deque keeps references to its elements valid as it grows at the end; with a vector, the next
  // Connect could leave ann and bob dangling.
  std::deque<ServerClient> m_Clients;
  ServerClient& ann = Join("Ann");
  ServerClient& bob = Join("Bob");
};

TEST_F(Server, AUniqueIdHasOneAccountAndOnlyThePairOpensIt) {
  ServerClient& stranger = Connect();
  const Json again = stranger.Ask(Id::Register, {{"UniqueId", ann.uniqueId}});
  // Registering a known unique id creates nothing: code 2 hands back the existing game id, which
  // the client then uses to log in.
  EXPECT_EQ(again, (Json{{"Code", 2}, {"UniqueId", ann.uniqueId}, {"GameId", ann.gameId}, {"UserType", 1}}));
  EXPECT_EQ(stranger.CodeOf(Id::Register, {{"UniqueId", ""}}), 0);

  for (const int id : {Id::Login, Id::ReConnectServer}) {
    EXPECT_EQ(stranger.CodeOf(id, {{"UniqueId", bob.uniqueId}, {"GameId", ann.gameId}}), 2);
    // The game id here is a piece of SQL that would match every row if it were pasted into a
    // query. It must be treated as plain text that names no account.
    EXPECT_EQ(stranger.CodeOf(id, {{"UniqueId", "x"}, {"GameId", "' OR 1=1 --"}}), 2);
  }
  // These message ids need a login. Without one the reply is a bare code 0, even when the message
  // names a real account.
  for (const int id : {3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 23, 24}) {
    EXPECT_EQ(stranger.Ask(id, {{"GameId", ann.gameId}}), (Json{{"Code", 0}})) << id;
  }
  EXPECT_EQ(ann.CodeOf(Id::LoginOut), 1);
  // Ann has no friends, so a 6 would mean that she is still logged in.
  EXPECT_EQ(ann.CodeOf(Id::GetPlayerFriends), 0);
}

TEST_F(Server, ASecondLoginPushesTheFirstOut) {
  ServerClient& second = Join("Ann");
  EXPECT_THAT(ann.Pushes(Id::ForceOfflinePlayer), ElementsAre(Json{{"Code", 1}}));
  // The connection stays open after being pushed out but no longer speaks for the account, so its
  // late changes can't overwrite those of the newer login.
  EXPECT_EQ(ann.CodeOf(Id::UpdatePlayerDetail, {{"Coin", 1}}), 0);
  // Logging in again on the same connection must not push that connection out.
  second.SignUp("Ann");
  EXPECT_THAT(second.Pushes(Id::ForceOfflinePlayer), IsEmpty());
}

TEST_F(Server, AcknowledgedChangesSurviveAKill) {
  // The coin count is 2^53 + 1, which a double can't hold, so it shows that numbers stay integers
  // all the way to the database and back. Likes and GameId aren't the client's to set: Likes ends
  // at 1 below, and Bob's level stays 1.
  ann.Ask(Id::UpdatePlayerDetail, {{"Level", 7}, {"Coin", 9007199254740993}, {"Likes", 99}, {"GameId", bob.gameId}});
  // One field of the wrong type refuses the whole message, so Level stays 7 rather than becoming
  // 8.
  EXPECT_EQ(ann.CodeOf(Id::UpdatePlayerDetail, {{"Level", 8}, {"Key", "many"}}), 3);
  ann.Ask(Id::UpdatePlayerDetail, {{"Power", R"({"Bingo":1})"}, {"Isreomvead", true}});
  // Change type 1 sets the name and type 2 the head picture, which takes "-1" but not a path.
  ann.Ask(Id::PlayerChangeBaseInfo, {{"ChangeType", 1}, {"Vlaue", "Zoë"}});
  ann.Ask(Id::PlayerChangeBaseInfo, {{"ChangeType", 2}, {"Vlaue", "-1"}});
  EXPECT_EQ(ann.CodeOf(Id::PlayerChangeBaseInfo, {{"ChangeType", 2}, {"Vlaue", "../x"}}), 3);
  EXPECT_EQ(ann.CodeOf(Id::PlayerChargeRecoder, {{"Type", "2"}, {"Goodsid", "7"}}), 1);
  ann.Ask(Id::PlayerEventSync, {{"EventType", "WinBingo"}, {"EventData", "3"}});
  // Bob's like counts and Ann's like of herself doesn't, which leaves one push here and a Likes of
  // 1 after the restart.
  for (ServerClient* admirer : {&bob, &ann}) admirer->Tell(Id::LikeOtherPlayer, {{"Msg", ann.gameId}});
  EXPECT_EQ(ann.Pushes(Id::LikeOtherPlayer).size(), 1u);
  EXPECT_THAT(bob.Pushes(Id::LikeOtherPlayer), IsEmpty());

  Restart();
  // The first table holds the user and the second the details.
  const Json tables = Connect().SignUp("Ann")["Msgs"];
  const Json user{{"Uniqueid", ann.uniqueId}, {"Gameid", ann.gameId}, {"Name", "Zoë"}, {"Headpicpath", "-1"}};
  const Json detail{{"Level", 7}, {"Coin", 9007199254740993}, {"Power", R"({"Bingo":1})"}, {"Isreomvead", true},
                    {"Likes", 1}, {"Totalbingos", 3}};
  for (const auto& [key, value] : user.Members()) EXPECT_EQ(tables[0][key], value) << key;
  for (const auto& [key, value] : detail.Members()) EXPECT_EQ(tables[1][key], value) << key;
  EXPECT_EQ(Connect().SignUp("Bob")["Msgs"][1]["Level"].AsInt(), 1);
}

TEST_F(Server, SecretsAndPrivateDetailsStayHidden) {
  // Hiding the public info takes away Cardsplayed, while Level remains visible to others.
  ann.Ask(Id::UpdatePlayerDetail, {{"Publicinfo", false}, {"Level", 4}});
  ann.Ask(Id::PlayerEventSync, {{"EventType", "WinBingo"}, {"EventData", "1"}});
  // Bob must be in a room to be told of Ann's bingo, which is one of the replies examined below.
  bob.Ask(Id::PlayerInGameStateChange, {{"Code", 1}});
  ann.Tell(Id::HavePlayerGetBingo);
  ann.Tell(Id::PlayerMessage, Letter(bob, kChat));

  const Json profile = bob.Ask(Id::GetPlayerDetail, {{"GameId", ann.gameId}});
  EXPECT_EQ(profile["Msgs"][1]["Level"].AsInt(), 4);
  EXPECT_FALSE(profile["Msgs"][1].Has("Cardsplayed"));
  // Each reply has to contain Ann's game id, which shows that it really speaks of her, before the
  // absence of her unique id and e-mail address means anything.
  for (const Json& seen :
       {profile, bob.Ask(Id::SearchPlayer, {{"Msg", "ann"}}), bob.Ask(Id::GetRankList, {{"RankType", 1}}),
        bob.Ask(Id::GetPlayerAllMessage), bob.Pushes(Id::HavePlayerGetBingo).at(0)}) {
    EXPECT_THAT(seen.Dump(), AllOf(HasSubstr(ann.gameId), Not(HasSubstr("secret")), Not(HasSubstr("@"))));
  }
  // SQLite may still hold recent writes in its write-ahead log, so the database file alone
  // wouldn't show all that has been stored.
  EXPECT_THAT(Files::Read(TestFolder() / "server.db") + Files::Read(TestFolder() / "server.db-wal"),
              AllOf(HasSubstr(ann.gameId), Not(HasSubstr("secret-of"))));
}

TEST_F(Server, AnInviteCodeCountsOnceAndItsRewardArrivesOnce) {
  const Json code{{"InviteCode", ann.inviteCode}};
  const Json played{{"Cardsplayed", 1}};
  // Ann reports a played card as well, so the refusal of her own code can't be put down to her
  // never having played.
  for (ServerClient* player : {&ann, &bob}) player->Ask(Id::UpdatePlayerDetail, played);
  EXPECT_EQ(ann.CodeOf(Id::ComitFirendInviteCode, code), 0);
  EXPECT_EQ(bob.CodeOf(Id::ComitFirendInviteCode, {{"InviteCode", "000000"}}), 2);
  EXPECT_EQ(bob.Ask(Id::ComitFirendInviteCode, code), (Json{{"Code", 1}, {"FridendId", ann.gameId}}));
  // A second commit by the same player is refused even though the code is valid, and Ann still
  // gets just one reward.
  EXPECT_EQ(bob.CodeOf(Id::ComitFirendInviteCode, code), 0);
  EXPECT_EQ(ann.Pushes(Id::GetInivtReward).size(), 1u);

  // Earned in a room and offline, they wait for the lobby.
  ann.Ask(Id::PlayerInGameStateChange, {{"Code", 1}});
  // Ann is in a room when Cyd commits the code, so nothing is pushed to her. The restart then
  // shows that the waiting reward is stored and not only held in memory.
  Join("Cyd").Ask(Id::UpdatePlayerDetail, played);
  m_Clients.back().Ask(Id::ComitFirendInviteCode, code);
  EXPECT_THAT(ann.Pushes(Id::GetInivtReward), IsEmpty());
  Restart();
  // Ann has no connection at this point, so Dee's commit adds a second reward to the one from Cyd.
  Join("Dee").Ask(Id::UpdatePlayerDetail, played);
  m_Clients.back().Ask(Id::ComitFirendInviteCode, code);
  // The first login finds both rewards; the second finds none, because delivery uses them up.
  for (const size_t due : {2, 0}) {
    ServerClient& back = Join("Ann");
    back.Ask(Id::GetPlayerFriends);
    EXPECT_EQ(back.Pushes(Id::GetInivtReward).size(), due);
  }
  EXPECT_EQ(Connect().SignUp("Bob")["Msgs"][0]["Invitepeople"].Text(), ann.gameId);
}

TEST_F(Server, AFriendshipNeedsARequest) {
  // Without a request from Ann, Bob can neither make the friendship nor send a letter that claims
  // he has accepted one.
  EXPECT_EQ(bob.CodeOf(Id::PlayerChangeRelation, Relation(ann, 1)), 0);
  EXPECT_EQ(bob.CodeOf(Id::PlayerMessage, Letter(ann, kRequestAccepted)), 0);
  ann.Tell(Id::PlayerMessage, Letter(bob, kFriendRequest));
  // The sender of a request can't accept it in the other's place.
  EXPECT_EQ(ann.CodeOf(Id::PlayerChangeRelation, Relation(bob, 1)), 0);
  // Type 3 declines. It uses up the request, so accepting right afterwards fails until Ann asks
  // again.
  EXPECT_EQ(bob.CodeOf(Id::PlayerChangeRelation, Relation(ann, 3)), 1);
  EXPECT_EQ(bob.CodeOf(Id::PlayerChangeRelation, Relation(ann, 1)), 0);

  ann.Tell(Id::PlayerMessage, Letter(bob, kFriendRequest));
  // Accepting reveals the new friend's e-mail address, which stays hidden from players who aren't
  // friends.
  EXPECT_EQ(bob.Ask(Id::PlayerChangeRelation, Relation(ann, 1))["User"]["Email"].Text(), "Ann@example.com");

  Restart();
  ServerClient& annAgain = Join("Ann");
  ServerClient& bobAgain = Join("Bob");
  EXPECT_THAT(Names(annAgain.Ask(Id::GetPlayerFriends)["Msg"]), ElementsAre("Bob"));
  // Type 4 ends the friendship for both sides, so Bob's list is empty as well.
  EXPECT_EQ(annAgain.CodeOf(Id::PlayerChangeRelation, Relation(bob, 4)), 1);
  EXPECT_EQ(bobAgain.CodeOf(Id::GetPlayerFriends), 6);

  bobAgain.Ask(Id::UpdatePlayerDetail, {{"Allowaddfirend", false}});
  // A player who doesn't allow new friends can't be sent a request.
  EXPECT_EQ(annAgain.CodeOf(Id::PlayerMessage, Letter(bob, kFriendRequest)), 0);
}

TEST_F(Server, AMessageWaitsUntilItsAddresseeHasDealtWithIt) {
  ann.Tell(Id::PlayerMessage, Letter(bob, kChat, "Hello"));
  const Json pushed = bob.Pushes(Id::PlayerMessage).at(0)["Msg"];
  EXPECT_EQ(pushed["Msg"]["Content"].Text(), "Hello");
  EXPECT_EQ(pushed["Msg"]["Gameidsend"].Text(), ann.gameId);
  // A delivered message brings its sender no answer; a push here would be a refusal.
  EXPECT_THAT(ann.Pushes(Id::PlayerMessage), IsEmpty());

  // The id is a number in the pushed message but travels as text in the answer, hence the Dump.
  const Json dealing{{"MsgId", pushed["Msg"]["Msgid"].Dump()}, {"State", 2}};
  // Ann sent the message, so she can't clear it from Bob's inbox.
  EXPECT_NE(ann.CodeOf(Id::PlayerOpretionMessage, dealing), 1);
  Restart();
  ServerClient& back = Join("Bob");
  // Having been pushed once doesn't count as dealt with: the message is listed again after the
  // restart, identical to the push.
  EXPECT_THAT(back.Ask(Id::GetPlayerAllMessage)["Msg"].Items(), ElementsAre(pushed));
  // State 2 removes the message, after which the inbox reports itself empty with code 6.
  back.Ask(Id::PlayerOpretionMessage, dealing);
  EXPECT_EQ(back.CodeOf(Id::GetPlayerAllMessage), 6);
}

TEST_F(Server, ALongListIsCutToFitAndHoldsNothingBack) {
  Befriend(ann, bob);
  // JSON writes each of these characters as six, so one letter takes about 24,000 bytes and a list
  // has room for two.
  for (int i = 0; i < 7; ++i) ann.Tell(Id::PlayerMessage, Letter(bob, kChat, std::string(4000, '\x01')));
  int received = 0;
  for (Json inbox; (inbox = bob.Ask(Id::GetPlayerAllMessage))["Code"].AsInt() == 1;) {
    // The seven letters come in lists of 2, 2, 2 and 1. A letter that was dealt with makes room
    // for the next; otherwise the same two would come back each time.
    ASSERT_EQ(inbox["Msg"].Size(), std::min(2, 7 - received));
    for (const Json& package : inbox["Msg"].Items()) {
      // The code itself is added up, as 1 means that the letter was removed.
      received += bob.CodeOf(Id::PlayerOpretionMessage, {{"MsgId", package["Msg"]["Msgid"].Dump()}, {"State", 2}});
    }
  }
  EXPECT_EQ(received, 7);
}

// The game grants what an answer names and refunds a refused gift, so only the addressee of a request or a gift may
// answer it, once, and with its own items.
TEST_F(Server, AGiftOrRequestIsAnsweredOnceByItsAddresseeWithItsOwnItems) {
  const std::string coins = Items("Coin", 3);
  const std::string powerUps = Items("Power", 2, R"([{"type":"Bingo","count":2}])");
  Befriend(ann, bob);
  // Nothing has been asked for or given yet, so there is nothing to grant or refuse.
  for (const int answer : {kRequestGranted, kGiftRefused}) {
    EXPECT_EQ(bob.CodeOf(Id::PlayerMessage, Letter(ann, answer, coins)), 0) << answer;
  }
  ann.Tell(Id::PlayerMessage, Letter(bob, kGiftRequest, coins, kAsking));
  ann.Tell(Id::PlayerMessage, Letter(bob, kGift, powerUps, kAsking));
  EXPECT_EQ(bob.Pushes(Id::PlayerMessage).size(), 2u);

  ServerClient& cyd = Join("Cyd");
  // Each letter differs from a proper answer in one respect: the wrong sender, a larger count,
  // another type, text that isn't JSON, power-ups that add up to 5 instead of 2, and coins
  // returned for a gift that held power-ups.
  const std::vector<std::pair<ServerClient*, Json>> forged = {
      {&cyd, Letter(ann, kRequestGranted, coins)},
      {&bob, Letter(ann, kRequestGranted, Items("Coin", 300))},
      {&bob, Letter(ann, kRequestGranted, Items("Diamond", 3))},
      {&bob, Letter(ann, kRequestGranted, "3 coins")},
      {&bob, Letter(ann, kGiftRefused, Items("Power", 2, R"([{"type":"Bingo","count":5}])"))},
      {&bob, Letter(ann, kGiftRefused, coins)},
  };
  for (const auto& [sender, letter] : forged) EXPECT_EQ(sender->CodeOf(Id::PlayerMessage, letter), 0) << letter.Dump();
  EXPECT_THAT(ann.Pushes(Id::PlayerMessage), IsEmpty());

  // The proper answers still go through after the forged ones, so a refused letter doesn't use up
  // the request or the gift.
  bob.Tell(Id::PlayerMessage, Letter(ann, kRequestGranted, coins));
  bob.Tell(Id::PlayerMessage, Letter(ann, kGiftTaken, powerUps));
  EXPECT_EQ(ann.Pushes(Id::PlayerMessage).size(), 2u);
  EXPECT_EQ(bob.CodeOf(Id::PlayerMessage, Letter(ann, kRequestGranted, coins)), 0);
  // Taking a gift settles it; refusing it afterwards would refund something that Bob has already
  // kept.
  EXPECT_EQ(bob.CodeOf(Id::PlayerMessage, Letter(ann, kGiftRefused, powerUps)), 0);

  // A refused gift goes back as it came, and the power-ups that grant a request add up to those asked for.
  ann.Tell(Id::PlayerMessage, Letter(bob, kGift, powerUps, kAsking));
  ann.Tell(Id::PlayerMessage, Letter(bob, kGiftRequest, Items("Power", 2), kAsking));
  bob.Pushes(Id::PlayerMessage);
  // The spacing and key order differ from the gift's own detail, so the two must be compared as
  // JSON and not as text.
  bob.Tell(Id::PlayerMessage, Letter(ann, kGiftRefused, Items("Power", 2, R"([ {"count": 2, "type": "Bingo"} ])")));
  // Three power-ups don't match the two requested. The next letter gives one each of two kinds,
  // and 1 + 1 = 2 is accepted.
  EXPECT_EQ(
      bob.CodeOf(Id::PlayerMessage, Letter(ann, kRequestGranted, Items("Power", 2, R"([{"type":"Bingo","count":3}])"))),
      0);
  bob.Tell(
      Id::PlayerMessage,
      Letter(ann, kRequestGranted, Items("Power", 2, R"([{"type":"Bingo","count":1},{"type":"DoubleXp","count":1}])")));
  EXPECT_EQ(ann.Pushes(Id::PlayerMessage).size(), 2u);
}

// They are far beyond what a game does, so that only a client that floods meets them.
TEST_F(Server, AFloodMeetsItsConnectionsAndAccountsRates) {
  ServerClient& newcomer = Connect();
  for (int i = 0; i < server::kNewAccountsPerConnection; ++i) {
    EXPECT_EQ(newcomer.CodeOf(Id::Register, Account(fmt::format("device-{}", i))), 1);
  }
  EXPECT_EQ(newcomer.CodeOf(Id::Register, Account("one-more")), 0);
  // An existing account is still found with code 2 once the limit is reached, because no account
  // is created.
  EXPECT_EQ(newcomer.CodeOf(Id::Register, Account(ann.uniqueId)), 2);

  int recorded = 0;
  for (int i = 0; i < int(server::kPurchases.burst) + 3; ++i) {
    // The comparison binds before the addition, so each accepted purchase adds one and a refusal
    // adds nothing.
    recorded += ann.CodeOf(Id::PlayerChargeRecoder, {{"Type", "2"}, {"Goodsid", "7"}}) == 1;
  }
  EXPECT_EQ(recorded, int(server::kPurchases.burst));

  // The requests go out in one piece without waiting for replies, which is far faster than the
  // rate refills.
  constexpr int kFlood = 1200;
  std::string frames;
  for (int i = 0; i < kFlood; ++i) frames += TextFrame(Id::GetPlayerFriends, "");
  bob.socket.SendBytes(frames);
  std::map<int, int> codes;
  for (int i = 0; i < kFlood; ++i) ++codes[bob.Await(Id::GetPlayerFriends)["Code"].AsInt()];
  // The margin of ten covers the messages that Bob's sign-up has already taken from the burst.
  EXPECT_GE(codes[6], int(server::kMessagesPerConnection.burst) - 10);
  EXPECT_GT(codes[0], 0);
  // Ann used up her purchases and Bob his messages, yet neither limit affects what her own
  // connection may ask.
  EXPECT_EQ(ann.CodeOf(Id::GetPlayerFriends), 6);
}

// Past its rate, a connection is read only as fast as the rate refills, so that a flood, of heartbeats or of anything
// else, takes the thread a message or two at a time: each refusal is followed by a message that is served.
TEST_F(Server, AConnectionPastItsRateIsReadOnlyAsFastAsTheRateRefills) {
  const int burst = int(server::kMessagesPerConnection.burst);
  std::string frames;
  // Forty messages more than the burst leave enough replies after the first refusal to see the
  // pattern.
  for (int i = 0; i < burst + 40; ++i) frames += TextFrame(Id::HeartBet, "");
  ServerClient& flood = Connect();
  flood.socket.SendBytes(frames);
  std::vector<bool> served;
  // The deadline turns a server that stops replying into a failed count below rather than an
  // endless wait.
  for (const auto end = std::chrono::steady_clock::now() + 10s;
       served.size() < size_t(burst) + 40 && std::chrono::steady_clock::now() < end;) {
    if (const std::optional<TextMessage> reply = flood.socket.Take()) {
      // A heartbeat that is served is answered with an empty text, while a refusal carries a code.
      served.push_back(reply->text.empty());
    } else {
      std::this_thread::sleep_for(1ms);
    }
  }
  ASSERT_EQ(served.size(), size_t(burst) + 40);
  const auto firstRefusal = std::ranges::find(served, false);
  ASSERT_GE(firstRefusal - served.begin(), burst);
  // If refusals and served messages alternate from the end of the burst, the last forty hold about
  // twenty of each. Asking for 15 allows for refills that delay the first refusal.
  EXPECT_GE(std::count(firstRefusal, served.end(), true), 15);
  EXPECT_EQ(ann.CodeOf(Id::GetPlayerFriends), 6);
}

TEST_F(Server, ChatLinesAndLikesHaveARateForEachSender) {
  ServerClient& cyd = Join("Cyd");
  for (ServerClient* other : {&ann, &cyd}) Befriend(*other, bob);
  constexpr auto kLines = static_cast<size_t>(server::kChatLines.burst);
  for (size_t i = 0; i < kLines + 5; ++i) ann.Tell(Id::PlayerMessage, Letter(bob, kChat, "Hello"));
  EXPECT_EQ(bob.Pushes(Id::PlayerMessage).size(), kLines);
  // Five lines past the burst give Ann exactly five refusals, and Bob sees none of those lines.
  EXPECT_EQ(ann.Pushes(Id::PlayerMessage), std::vector<Json>(5, Json{{"Code", 0}}));
  // Cyd writes to the same player and is still heard, so the rate belongs to the sender and not to
  // the addressee.
  cyd.Tell(Id::PlayerMessage, Letter(bob, kChat, "Hello"));
  EXPECT_EQ(bob.Pushes(Id::PlayerMessage).size(), 1u);

  // Likes and their notices share a rate.
  constexpr auto kLikes = static_cast<size_t>(server::kLikes.burst);
  // The like takes one from the shared rate. Of the burst + 5 notices that follow, burst - 1
  // arrive and 6 are refused.
  cyd.Tell(Id::LikeOtherPlayer, {{"Msg", bob.gameId}});
  for (size_t i = 0; i < kLikes + 5; ++i) cyd.Tell(Id::PlayerMessage, Letter(bob, kLikeNotice));
  EXPECT_EQ(bob.Pushes(Id::PlayerMessage).size(), kLikes - 1);
  EXPECT_EQ(cyd.Pushes(Id::PlayerMessage).size(), 6u);
  ann.Tell(Id::LikeOtherPlayer, {{"Msg", bob.gameId}});
  // The two are Cyd's like from before her notices and Ann's, which her used-up chat lines don't
  // hold back.
  EXPECT_EQ(bob.Pushes(Id::LikeOtherPlayer).size(), 2u);
}

TEST_F(Server, SearchFindsOthersByNameIdOrInviteCode) {
  Join("Bobby");
  const auto found = [&](const std::string& text) { return Names(ann.Ask(Id::SearchPlayer, {{"Msg", text}})["Msg"]); };
  // The search ignores case and finds names that continue past the text.
  EXPECT_THAT(found("bOB"), ElementsAre("Bob", "Bobby"));
  for (const std::string& text : {bob.gameId, bob.inviteCode}) EXPECT_THAT(found(text), ElementsAre("Bob"));
  // Ann doesn't find herself, the percent sign isn't a wildcard, and an empty text doesn't list
  // everybody.
  for (const char* text : {"Ann", "%", ""}) EXPECT_THAT(found(text), IsEmpty());
}

TEST_F(Server, ABingoReachesTheOtherPlayersInARoom) {
  ServerClient& left = Join("Cyd");
  for (ServerClient* player : {&ann, &bob, &left}) player->Ask(Id::PlayerInGameStateChange, {{"Code", 1}});
  // Cyd enters the room and leaves again, so she must no longer be told.
  left.Ask(Id::PlayerInGameStateChange, {{"Code", 0}});
  ann.Tell(Id::HavePlayerGetBingo);
  // The winner's unique id is blanked, as it is half of the pair that opens the account.
  const Json winner{{"UniqueId", ""}, {"GameId", ann.gameId}, {"Name", "Ann"}, {"HeadPic", "3"}, {"UserType", 1}};
  EXPECT_THAT(bob.Pushes(Id::HavePlayerGetBingo), ElementsAre(Json{{"Code", 1}, {"Msg", winner}}));
  for (ServerClient* player : {&ann, &left}) EXPECT_THAT(player->Pushes(Id::HavePlayerGetBingo), IsEmpty());
}

// A bingo is told to everyone in a room, so an account that floods it would flood them all.
TEST_F(Server, ABingoIsAMessageToPlayersAndSharesTheirRate) {
  bob.Ask(Id::PlayerInGameStateChange, {{"Code", 1}});
  constexpr auto kBurst = static_cast<size_t>(server::kPlayerMessages.burst);
  for (size_t i = 0; i < kBurst + 10; ++i) ann.Tell(Id::HavePlayerGetBingo);
  EXPECT_LE(bob.Pushes(Id::HavePlayerGetBingo).size(), kBurst + 2);  // It refills as the test runs.
  // A winner isn't told of her own bingo, so whatever Ann receives here is a refusal.
  EXPECT_THAT(ann.Pushes(Id::HavePlayerGetBingo), Not(IsEmpty()));
  // The bingos have used up what Ann may send to players, so a single chat line is refused too.
  ann.Tell(Id::PlayerMessage, Letter(bob, kChat, "Hello"));
  EXPECT_THAT(ann.Pushes(Id::PlayerMessage), ElementsAre(Json{{"Code", 0}}));
}

TEST_F(Server, BadJsonGetsCodeThreeAndABrokenFrameEndsOnlyItsConnection) {
  // The texts are an unfinished object, an array where an object is expected, a number too large
  // for a double, and brackets nested 30,000 deep, which could exhaust the stack of a recursive
  // parser.
  const std::string deep = R"({"Power":)" + std::string(30000, '[') + std::string(30000, ']') + R"(,"a":1,"b":2})";
  for (const std::string& text : {std::string("{"), std::string("[1]"), std::string(R"({"Coin":1e999})"), deep}) {
    ann.socket.SendBytes(TextFrame(Id::UpdatePlayerDetail, text));
    EXPECT_EQ(ann.Await(Id::UpdatePlayerDetail), (Json{{"Code", 3}}));
  }
  // Every payload needs its own connection, because the server closes the one on which it arrives.
  for (const char* payload : {"05", "05 00", "05 00 00 09 00 61", "05 00 07 00 00", "05 00 00 00 00 61"}) {
    ServerClient& broken = Connect();
    broken.socket.SendBytes(Framed(Hex(payload)));
    EXPECT_TRUE(StepUntil([&] { return broken.socket.closed.load(); }, 10)) << payload;
  }
  // Ann's connection survived the bad texts and is still logged in: only broken framing ends a
  // connection.
  EXPECT_EQ(ann.CodeOf(Id::GetPlayerFriends), 6);
}

TEST_F(Server, StopsCleanlyAndRefusesATakenPort) {
  // Each pass takes one port that is in use and leaves the other at 0, for which the system picks
  // a free one, so the two failures are tested apart.
  for (const auto& [port, httpPort] : {std::pair(server.port, 0), std::pair(0, server.httpPort)}) {
    ChildProcess second(
        "lumenfold-server",
        {"--db", TestFolder() / "other.db", "--port", std::to_string(port), "--http-port", std::to_string(httpPort)},
        ChildProcess::Errors::InOutput);
    EXPECT_THAT(second.ReadLine().value(), testing::StartsWith("lumenfold-server: "));
    EXPECT_EQ(second.Finish(), 1);
  }
  EXPECT_EQ(server.process->Kill(SIGTERM), 0);
}

TEST(ServerConnections, SilentTricklingAndDeafClientsAreDroppedWhileOthersAreServed) {
  // The service refers to the database and the TCP server to the service, so they are declared in
  // the order in which they depend on each other and destroyed in reverse.
  server::Database database(":memory:");
  server::GameService service(database);
  const server::TcpServer tcp(service, "127.0.0.1", 0, 5s);
  const FrameSocket silent(ConnectToLoopback(tcp.Port()));
  const FrameSocket trickling(ConnectToLoopback(tcp.Port()));
  // From addresses of their own, as the deaf one's address pays for the replies that it leaves unread.
  ServerClient lively(tcp.Port(), "127.0.0.3");

  lively.SignUp("Ann");
  ServerClient bob(tcp.Port(), "127.0.0.4");
  bob.SignUp("Bob");
  // Fourteen letters of 4,000 characters make each inbox reply about 56,000 bytes, so twenty
  // requests ask for over a megabyte.
  for (int i = 0; i < 14; ++i) lively.Tell(Id::PlayerMessage, Letter(bob, kChat, std::string(4000, 'x')));
  // This one keeps asking for long replies, and reads none.
  const int deaf = ConnectToLoopback(tcp.Port());
  // This login takes over Bob's account, so the large inbox is his; his own client isn't used
  // again.
  std::string requests = TextFrame(Id::Login, Json{{"UniqueId", bob.uniqueId}, {"GameId", bob.gameId}}.Dump());
  for (int i = 0; i < 20; ++i) requests += TextFrame(Id::GetPlayerAllMessage, "");

  EXPECT_TRUE(StepUntil([&] {
    // One more byte on each step keeps the connection busy without completing a message, so bytes
    // alone mustn't count as activity.
    trickling.SendBytes("\xFF");
    lively.Ask(Id::HeartBet);
    // The send stands outside the final condition so that it runs on every step. Once the server
    // has closed the connection it fails, and MSG_NOSIGNAL makes that a return value instead of a
    // SIGPIPE that would end the test.
    const bool deafDropped = send(deaf, requests.data(), requests.size(), MSG_NOSIGNAL) < 0;
    return deafDropped && silent.closed && trickling.closed;
  }));
  EXPECT_EQ(lively.CodeOf(Id::GetPlayerFriends), 6);
  close(deaf);
}

}  // namespace
