/*
 * Plays gift and request messages against the game over a scripted connection and checks what the
 * player ends up holding and what the server is told. A test makes the player send or receive
 * something, then pushes messages or delivers receipts by hand, so it decides which answer comes,
 * in what order and how often. Two stored lists run through the tests: notes of what the player
 * has open with friends, and outgoing messages that still await a receipt. Both must survive a
 * restart, and a settled entry must not pay twice. Tests that need a friend load the friend list
 * before a gift is tapped, because the game judges a sender by it.
 */
#include <climits>

#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "core/catalogues/screen_keys.h"
#include "data/account_data.h"
#include "data/record_store.h"
#include "engine/base/clock.h"
#include "lobby/rewards/promised_rewards.h"
#include "net/message_receiver.h"
#include "social/friends_receiver.h"
#include "social/gifts.h"
#include "social/open_gifts.h"
#include "support/full_disk.h"
#include "support/journeys/social_journey.h"

using namespace ConstDefine;

namespace {

/// The player "me" has sent gifts to "ann" and asked her for one; answers come from her and from others.
class GiftAnswers : public SocialJourney {
 protected:
  // An empty id leaves the key out of the content altogether instead of writing an empty text.
  // That is the shape an older game sends, so tests leave the argument out to play such a game.
  static std::string GiftText(const std::string& type, int count, const std::string& detail = "",
                              const std::string& id = "") {
    Json content{{"itemType", type}, {"itemCount", count}, {"detail", detail}};
    if (!id.empty()) content.Set("id", id);
    return content.Dump();
  }

  // The content travels as JSON text inside the JSON message, so it has to be parsed a second time
  // before the id can be read.
  static std::string IdOf(const Json& sent) { return Json::Parse(sent["Content"].Text())["id"].Text(); }

  /// The server's receipt of a message 16 of the player's.
  void Receipt(int code, const Json& sent) {
    // The receipt carries no content, just the target, the content type and the id, and the game
    // has to find its stored entry by these three. Code 1 means that the server has taken the
    // message, 0 that it refuses it.
    Deliver(BingoNetPrt::PlayerMessage,
            {{"Code", code}, {"Target", sent["Target"]}, {"Contenttype", sent["Contenttype"]}, {"Id", IdOf(sent)}});
  }

  static PlayerData Ann() {
    PlayerData ann;
    ann.gameId = ann.name = "ann";
    return ann;
  }

  void OpenMessages() {
    Open(UITypeDefine::FriendsUI);
    Tap("Buttons/Message");
  }

  static RewardItem Item(const std::string& type, int count) {
    RewardItem item;
    item.type = type;
    item.count = count;
    return item;
  }

  // Tests compare the whole table as text, so an item that should not have moved fails the check
  // too, and the message shows all the counts. The Json form is for tests that adjust one entry
  // first, such as coins plus 5, before they dump it.
  static std::string Holdings() { return HoldingsTable().Dump(); }
  static Json HoldingsTable() {
    const PlayerData& me = PlayerData::i();
    Json holdings{{"coins", me.coinCount}, {"diamonds", me.diamonCount}, {"keys", me.keyCount}};
    for (const ItemType kind : BingoDataMannager::needCalulatToolsTypes) {
      holdings.Set(ToString(kind), BingoDataMannager::GetToolsCount(kind));
    }
    return holdings;
  }

  /// Pushes a message, taps its button, takes whatever it gives, and returns all that the game sent.
  std::map<int, std::vector<Json>> Answer(const std::string& sender, int contentType, const std::string& content,
                                          const std::string& button) {
    // A gift or a request must be accepted or rejected, while an answer to one is just confirmed
    // with "Ok". The kind of the package has to fit, as it goes with the buttons that the tests
    // tap.
    const bool asks = contentType == SendGift || contentType == RequestGift;
    // A fresh message id for each push keeps the messages apart in the list. The newest stands
    // first, which is why the button is looked for in row #1.
    Push(Package(++m_Id, sender, asks ? ReadAndOperation : OnlyRead, contentType, content));
    TapWhenReady("Messages/List/#1/Content/" + button);
    Step(3);
    // Not all answers open the popup: a refused message gives nothing, and an accepted gift pays
    // only when its receipt comes, which this method does not deliver.
    if (IsShown("RewardMessageBox")) TapWhenReady("RewardMessageBox/Content/Sure");
    Step(1.2);
    return Sent();
  }

  /// The state that the server is told of a message answered so.
  static int StateOf(const std::map<int, std::vector<Json>>& sent) {
    // Gives -1 when no message was closed, and also when more than one was. A test that expects a
    // state therefore also checks that the message was closed exactly once.
    const auto closed = sent.find(BingoNetPrt::PlayerOpretionMessage);
    return closed != sent.end() && closed->second.size() == 1 ? closed->second[0]["State"].AsInt() : -1;
  }

  /// Pushes an answer, confirms it, takes whatever it gives, and returns the state that the server is told.
  int Confirm(const std::string& sender, int contentType, const std::string& content) {
    return StateOf(Answer(sender, contentType, content, "Ok"));
  }

  /// Waits for the reward popup and takes what it shows.
  void TakeRewardPopup() {
    // For rewards that follow a receipt, after Answer has already returned. Unlike Answer, it
    // expects the popup to come.
    Step(3);
    TapWhenReady("RewardMessageBox/Content/Sure");
    Step(1.2);
  }

 private:
  int m_Id = 0;
};

TEST_F(GiftAnswers, OnlyAnAnswerToThePlayersOwnGiftOrRequestGivesAnythingAndOnlyOnce) {
  Load({User("ann")});
  PlayerData ann;
  ann.gameId = ann.name = "ann";
  // Read before anything is sent. The two refunds bring the 3 keys and the 2 power-ups back to
  // this level, so the 5 coins asked for are the whole difference at the end.
  Json expected = HoldingsTable();
  expected.Set("coins", expected["coins"].AsLong() + 5);  // What the three answers should come to.
  FriendsCommon::SendGift(Item("Key", 3), ann);
  FriendsCommon::RequestGift(Item("Coin", 5), ann);
  FriendsCommon::SendGift(Item("Power", 2), ann);
  const std::vector<Json> sent = Sent(BingoNetPrt::PlayerMessage);
  ASSERT_EQ(sent.size(), 3u);
  // The item sent names just "Power" and a count; which power-ups make up the 2 stands in the
  // detail of the message that left. The honest refund below has to quote it.
  const std::string powerUps = Json::Parse(sent[2]["Content"].Text())["detail"].Text();
  TakeNotice();
  // The notes of the three sends must come back from the store, as the answers are judged after
  // this restart.
  Restart();
  Open(UITypeDefine::FriendsUI);
  Tap("Buttons/Message");
  // Lower than at the start by 3 keys and 2 power-ups, so a refund granted wrongly would show as
  // well as a gift.
  const std::string unanswered = Holdings();

  // These come before the honest answers on purpose. They must be closed without a grant and must
  // also leave the notes of the real sends untouched, or the honest answers that follow would find
  // nothing to match.
  const std::tuple<const char*, int, std::string, const char*> forged[] = {
      {"eve", AcceptRequestGift, GiftText("Coin", INT_MAX), "a stranger's"},
      {"eve", RejectSendGift, GiftText("Key", 3), "a refund to a stranger's gift"},
      {"eve", AcceptRequestGift, GiftText("Power", 5, R"([{"type":"Bingo","count":5}])"), "a stranger's power-ups"},
      {"ann", AcceptRequestGift, GiftText("Diamond", 5), "another item than was asked for"},
      {"ann", AcceptRequestGift, GiftText("Coin", 6), "more than was asked for"},
      {"ann", RejectSendGift, GiftText("Key", 4), "more than was sent"},
      {"ann", RejectSendGift, GiftText("Coin", 3), "a refund of what was asked for"},
  };
  for (const auto& [sender, contentType, content, what] : forged) {
    EXPECT_EQ(Confirm(sender, contentType, content), AlreadyRead) << what;
    EXPECT_EQ(Holdings(), unanswered) << what;
  }

  const std::pair<int, std::string> honest[] = {{AcceptRequestGift, GiftText("Coin", 5)},
                                                {RejectSendGift, GiftText("Key", 3)},
                                                {RejectSendGift, GiftText("Power", 2, powerUps)}};
  for (const auto& [contentType, content] : honest) EXPECT_EQ(Confirm("ann", contentType, content), Operationed);
  EXPECT_EQ(Holdings(), expected.Dump());

  // That an answer was used up has to be stored too. If it were known only in memory, the same
  // three answers would pay again after this restart.
  Restart();
  for (const auto& [contentType, content] : honest) {
    EXPECT_EQ(Confirm("ann", contentType, content), AlreadyRead) << "the same answer again: " << content;
  }
  // A grant can be owed before it is paid. Paying out what is owed brings a wrongly promised
  // second grant into the holdings, where the comparison sees it.
  PromisedRewards::PayAll();
  EXPECT_EQ(Holdings(), expected.Dump());
}

TEST_F(GiftAnswers, EveryCopyOfAGiftButTheFirstIsOnlyRead) {
  Load({User("ann")});
  Open(UITypeDefine::FriendsUI);
  Tap("Buttons/Message");
  const int64_t coins = PlayerData::i().coinCount;
  // The id inside the content stays "17" while the message ids run from 1 to 3, so the copies can
  // be recognised only by the content's id.
  const std::string gift = Json{{"itemType", "Coin"}, {"itemCount", 5}, {"detail", ""}, {"id", "17"}}.Dump();
  int id = 0;
  // The last copy is rejected, not accepted: if that rejection went out, the friend would get a
  // refund for a gift that the player has already taken.
  for (const char* button : {"Accept", "Accept", "Reject"}) {
    Push(Package(++id, "ann", ReadAndOperation, SendGift, gift));
    TapWhenReady(std::string("Messages/List/#1/Content/") + button);
    Step(1.2);
  }
  std::map<int, std::vector<Json>> sent = Sent();
  ASSERT_EQ(sent[BingoNetPrt::PlayerMessage].size(), 1u) << "only the first copy is answered";
  EXPECT_EQ(sent[BingoNetPrt::PlayerMessage][0]["Contenttype"].AsInt(), AcceptSendGift);
  // The coins come with this receipt, not with the tap, so the popup can be awaited only from here
  // on.
  Receipt(1, sent[BingoNetPrt::PlayerMessage][0]);
  TakeRewardPopup();
  EXPECT_EQ(PlayerData::i().coinCount, coins + 5);
  std::vector<int> states;
  for (const Json& closed : sent[BingoNetPrt::PlayerOpretionMessage]) states.push_back(closed["State"].AsInt());
  EXPECT_EQ(states, (std::vector{Operationed, AlreadyRead, AlreadyRead}));
}

TEST_F(GiftAnswers, AStrangersGiftOrRequestIsOnlyReadAndGivesOrTakesNothing) {
  Load({User("ann")});
  OpenMessages();
  const std::string before = Holdings();
  // The gift would add a million diamonds and the request would cost 5 coins, so the holdings show
  // a mistake in either direction. Both carry an id, so a missing one cannot be why they are
  // turned away.
  for (const auto& [contentType, content] :
       {std::pair{SendGift, GiftText("Diamond", 1'000'000, "", "1")}, {RequestGift, GiftText("Coin", 5, "", "2")}}) {
    std::map<int, std::vector<Json>> sent = Answer("eve", contentType, content, "Accept");
    EXPECT_EQ(StateOf(sent), AlreadyRead) << content;
    EXPECT_TRUE(sent[BingoNetPrt::PlayerMessage].empty()) << "a stranger is not answered: " << content;
  }
  PromisedRewards::PayAll();
  EXPECT_EQ(Holdings(), before);
}

TEST_F(GiftAnswers, AFriendsGiftOrRequestWaitsUntilTheFriendListHasLoaded) {
  FriendsMessageReciver::instance().UpdateFriendsList();
  peer.Expect(BingoNetPrt::GetPlayerFriends);
  peer.Send(BingoNetPrt::GetPlayerFriends, {{"Code", 0}});  // The list did not come, so no one is known as a friend.
  peer.Expect(BingoNetPrt::GetPlayerAllMessage);
  Deliver(BingoNetPrt::GetPlayerAllMessage, {{"Code", 1}, {"Msg", Json::Array()}});
  Open(UITypeDefine::FriendsUI);
  peer.Expect(BingoNetPrt::GetPlayerFriends);
  Deliver(BingoNetPrt::GetPlayerFriends, {{"Code", 0}});  // The window asks again, and that fails too.
  Tap("Buttons/Message");
  const std::string before = Holdings();
  Push(Package(1, "ann", ReadAndOperation, SendGift, GiftText("Coin", 5, "", "g1")));
  Push(Package(2, "ann", ReadAndOperation, RequestGift, GiftText("Key", 1, "", "r1")));
  // The request was pushed last and is row #1, the gift is row #2. Rejecting has to wait as well
  // as accepting, since until the list is there the game cannot tell a friend from a stranger.
  for (const char* button : {"#1/Content/Accept", "#2/Content/Reject", "#2/Content/Accept"}) {
    TapWhenReady(std::string("Messages/List/") + button);
    EXPECT_EQ(TakeNotice(), "No connection, please try again later") << button;
    std::map<int, std::vector<Json>> sent = Sent();
    // Closing a message here would lose it: ann may be a friend after all, and a closed gift could
    // not be accepted once the list has come.
    EXPECT_TRUE(sent[BingoNetPrt::PlayerMessage].empty() && sent[BingoNetPrt::PlayerOpretionMessage].empty()) << button;
    EXPECT_EQ(sent[BingoNetPrt::GetPlayerFriends].size(), 1u) << "the list is asked for again";
    EXPECT_EQ(Holdings(), before) << button;
  }
  EXPECT_TRUE(IsShown("Messages/List/#2/Content/Accept")) << "both wait";

  peer.Send(BingoNetPrt::GetPlayerFriends, {{"Code", 1}, {"Msg", std::vector{User("ann")}}});
  peer.Settle();
  TapWhenReady("Messages/List/#2/Content/Accept");  // The gift; the newest push, the request, is first.
  Receipt(1, Sent(BingoNetPrt::PlayerMessage).at(0));
  TakeRewardPopup();
  EXPECT_EQ(PlayerData::i().coinCount, Json::Parse(before)["coins"].AsLong() + 5);
}

TEST_F(GiftAnswers, AnAnswerTakesTheRequestWithItsIdAndAnOlderGamesTheOldest) {
  Load({User("ann")});
  FriendsCommon::RequestGift(Item("Coin", 5), Ann());
  TakeNotice();
  FriendsCommon::RequestGift(Item("Coin", 5), Ann());
  TakeNotice();
  const std::vector<Json> requests = Sent(BingoNetPrt::PlayerMessage);
  ASSERT_EQ(requests.size(), 2u);
  const std::string second = IdOf(requests[1]);
  // All three conditions must be false: neither id is empty and the two differ. The requests are
  // otherwise alike, 5 coins from ann, so nothing but the id tells them apart.
  ASSERT_FALSE(second.empty() || IdOf(requests[0]).empty() || second == IdOf(requests[0])) << "each has its own id";
  OpenMessages();
  const int64_t coins = PlayerData::i().coinCount;

  // The last number is the running total since the start, not the gain of one answer. The second
  // request pays 5, its copy leaves the total at 5, the answer without an id takes the first
  // request and makes 10, and the last finds no request open.
  const std::tuple<std::string, int, int> answers[] = {
      {"an id that was never asked with", AlreadyRead, 0},
      {second, Operationed, 5},
      {second, AlreadyRead, 5},  // Taken already.
      {"", Operationed, 10},     // An older game's answer takes the request that is left.
      {"", AlreadyRead, 10}};
  for (const auto& [id, state, gained] : answers) {
    EXPECT_EQ(Confirm("ann", AcceptRequestGift, GiftText("Coin", 5, "", id)), state) << "id " << id;
    EXPECT_EQ(PlayerData::i().coinCount, coins + gained) << "id " << id;
  }
}

TEST_F(GiftAnswers, ARefusedGiftOrPaidAnswerComesBackOnceAndAConfirmedOneIsDoneWith) {
  Load({User("ann")});
  OpenMessages();
  const std::string before = Holdings();
  FriendsCommon::SendGift(Item("Key", 3), Ann());
  TakeNotice();
  const Json gift = Sent(BingoNetPrt::PlayerMessage).at(0);
  // Accepting the request takes 5 coins at once, on top of the 3 keys that went with the gift.
  // Both are gone from the holdings before any receipt arrives.
  std::map<int, std::vector<Json>> sent = Answer("ann", RequestGift, GiftText("Coin", 5, "", "asked-1"), "Accept");
  ASSERT_EQ(sent[BingoNetPrt::PlayerMessage].size(), 1u);
  const Json paid = sent[BingoNetPrt::PlayerMessage][0];
  EXPECT_EQ(IdOf(paid), "asked-1") << "an answer names what it answers";
  ASSERT_NE(Holdings(), before);

  // The first round returns the 3 keys and the 5 coins and settles both entries. The second must
  // find nothing left to return, or the holdings would end above where they began.
  for (int copy = 0; copy < 2; ++copy) {
    Receipt(0, gift);
    Receipt(0, paid);
  }
  EXPECT_EQ(Holdings(), before) << "each is given back, once";
  // The receipt and the friend's rejection are two ways to the same refund. Once the receipt has
  // paid it, the note of the gift must be gone, even for a rejection with the right id.
  EXPECT_EQ(Confirm("ann", RejectSendGift, gift["Content"].Text()), AlreadyRead) << "and is owed back no more";
  EXPECT_EQ(Holdings(), before);

  FriendsCommon::SendGift(Item("Coin", 7), Ann());
  TakeNotice();
  Receipt(1, Sent(BingoNetPrt::PlayerMessage).at(0));
  // The 7 coins are already missing here. Finding the same holdings after the restart shows that a
  // confirmed gift is neither refunded nor charged again.
  const std::string sentAndStored = Holdings();
  Restart();
  Load({User("ann")});
  EXPECT_TRUE(Sent(BingoNetPrt::PlayerMessage).empty()) << "nothing that the server has is sent again";
  EXPECT_EQ(Holdings(), sentAndStored);
}

TEST_F(GiftAnswers, AReceiptThatNamesNoSendOfThePlayersGivesNothingBack) {
  Load({User("ann"), User("bob")});
  FriendsCommon::SendGift(Item("Key", 3), Ann());
  TakeNotice();
  const Json gift = Sent(BingoNetPrt::PlayerMessage).at(0);
  const std::string spent = Holdings();
  // In order: an unknown id, the wrong friend, the wrong content type, no id, a code that is text
  // instead of a number, and a code that is neither 0 nor 1. A refund needs all of these to be
  // right.
  const Json forged[] = {
      {{"Code", 0}, {"Target", "ann"}, {"Contenttype", SendGift}, {"Id", "never sent"}},
      {{"Code", 0}, {"Target", "bob"}, {"Contenttype", SendGift}, {"Id", IdOf(gift)}},
      {{"Code", 0}, {"Target", "ann"}, {"Contenttype", AcceptRequestGift}, {"Id", IdOf(gift)}},
      {{"Code", 0}, {"Target", "ann"}, {"Contenttype", SendGift}},
      {{"Code", "0"}, {"Target", "ann"}, {"Contenttype", SendGift}, {"Id", IdOf(gift)}},
      {{"Code", 3}, {"Target", "ann"}, {"Contenttype", SendGift}, {"Id", IdOf(gift)}},
  };
  for (const Json& receipt : forged) {
    Deliver(BingoNetPrt::PlayerMessage, receipt);
    EXPECT_EQ(Holdings(), spent) << receipt.Dump();
  }
  // The acceptance settles the entry, so the refusal after it has nothing to match, although it
  // names the gift correctly.
  Receipt(1, gift);
  Receipt(0, gift);
  EXPECT_EQ(Holdings(), spent) << "a refusal after the server has taken it";
}

TEST_F(GiftAnswers, ASendWithoutItsReceiptGoesAgainAtTheNextLoginAndAnOlderGamesEntryOnce) {
  Load({User("ann")});
  FriendsCommon::SendGift(Item("Coin", 5), Ann());
  TakeNotice();
  FriendsCommon::RequestGift(Item("Key", 2), Ann());
  TakeNotice();
  const std::vector<Json> first = Sent(BingoNetPrt::PlayerMessage);
  ASSERT_EQ(first.size(), 2u);
  FriendsCommon::RequestGift(Item("Key", 1), Ann());
  TakeNotice();
  // Sent hands over just what has left since it was last asked. The first two messages were read
  // above, so a resend of them would make this 3.
  EXPECT_EQ(Sent(BingoNetPrt::PlayerMessage).size(), 1u) << "what awaits its receipt is not sent again on one link";
  // Settles the request for 2 keys. The gift of 5 coins and the request for 1 key stay without a
  // receipt and, with the older entry added below, make the 3 messages expected after the restart.
  Receipt(1, first[1]);

  // As today's game stored an answer to a request that had no id.
  std::vector<Json> outgoing = Json::Parse(AccountDataManager::GetString(SampleDataKey::outgoingGiftsKey)).Items();
  const std::string older = GiftText("Coin", 4);
  outgoing.push_back({{"target", "ann"}, {"kind", OnlyRead}, {"content", older}, {"contentType", AcceptRequestGift}});
  AccountDataManager::SetString(SampleDataKey::outgoingGiftsKey, Json(outgoing).Dump());

  Restart();
  Load({User("ann")});
  std::vector<std::string> again;
  for (const Json& body : Sent(BingoNetPrt::PlayerMessage)) again.push_back(body["Content"].Text());
  EXPECT_EQ(again.size(), 3u);
  // Entries go out again in the order they were stored, with their content unchanged. The same
  // content means the same id, by which the receiver knows a copy.
  EXPECT_EQ(again.at(0), first[0]["Content"].Text()) << "the same gift, which is taken once";
  EXPECT_EQ(again.back(), older);
  Restart();
  Load({User("ann")});
  EXPECT_EQ(Sent(BingoNetPrt::PlayerMessage).size(), 2u) << "an older game's entry gets no receipt, so goes once";
}

TEST_F(GiftAnswers, ASendWithoutItsReceiptGoesAgainOnceOnEachNewLink) {
  SingletonHolder()->Add<MessageReciver>();
  Load({User("ann")});
  const std::string before = Holdings();
  FriendsCommon::SendGift(Item("Key", 3), Ann());
  TakeNotice();
  const Json gift = Sent(BingoNetPrt::PlayerMessage).at(0);
  for (int link = 0; link < 2; ++link) {
    peer.Hangup();
    peer.Accept();  // The game connects again by itself, and announces the player.
    peer.Expect(BingoNetPrt::ReConnectServer);
    // The link is open but the player is not yet announced on it, so the game must hold its
    // messages until the reply to ReConnectServer says Code 1.
    EXPECT_TRUE(Sent(BingoNetPrt::PlayerMessage).empty()) << "the server does not know the player yet";
    Deliver(BingoNetPrt::ReConnectServer, {{"Code", 1}});
    EXPECT_THAT(Sent(BingoNetPrt::PlayerMessage), testing::ElementsAre(gift)) << "link " << link;
    // The messages come, and the player is announced once more on the same link: each would send what waits.
    Deliver(BingoNetPrt::GetPlayerAllMessage, {{"Code", 1}, {"Msg", Json::Array()}});
    Deliver(BingoNetPrt::ReConnectServer, {{"Code", 1}});
    EXPECT_TRUE(Sent(BingoNetPrt::PlayerMessage).empty()) << "once on each link";
  }
  // The gift has left three times by now, first at the send and then once on each of the two new
  // links, yet one refusal settles it and brings the 3 keys back once.
  Receipt(0, gift);  // The refusal that the old link lost.
  EXPECT_EQ(Holdings(), before);
}

// Two devices of one player: the server takes the answer that reaches it first, and only a gift taken by it is the
// player's.
TEST_F(GiftAnswers, AGiftIsThePlayersOnlyOnceTheServerHasTakenTheAnswer) {
  Load({User("ann")});
  OpenMessages();
  const std::string before = Holdings();
  // Accepts two gifts of 5 coins without any receipt, so that one can be refused and the other
  // confirmed below.
  std::vector<Json> answers;
  for (const char* id : {"g1", "g2"}) {
    answers.push_back(Answer("ann", SendGift, GiftText("Coin", 5, "", id), "Accept")[BingoNetPrt::PlayerMessage].at(0));
  }
  EXPECT_EQ(Holdings(), before) << "nothing before the receipts";
  const Json first = Json::Parse(answers[0]["Content"].Text()), second = Json::Parse(answers[1]["Content"].Text());
  EXPECT_FALSE(first["answerId"].Text().empty() || first["answerId"] == second["answerId"]) << "each answer its own";

  Receipt(0, answers[0]);  // Another device answered it first.
  Receipt(1, answers[1]);
  Receipt(1, answers[1]);  // The receipt of a copy.
  TakeRewardPopup();
  // Only g2 counts. Paying g1 as well would make 10, and so would paying the second receipt of g2.
  const int64_t coins = Json::Parse(before)["coins"].AsLong() + 5;
  EXPECT_EQ(PlayerData::i().coinCount, coins);

  // As an older game stored the answer to a gift that it granted as it was taken: its receipt grants nothing more.
  const Json older{{"target", "ann"},
                   {"kind", OnlyRead},
                   {"content", GiftText("Coin", 5, "", "g3")},
                   {"contentType", AcceptSendGift}};
  // Replaces the whole outgoing list with this one entry, so an empty list at the end proves that
  // the receipt removed it.
  AccountDataManager::SetString(SampleDataKey::outgoingGiftsKey, Json(std::vector{older}).Dump());
  Deliver(BingoNetPrt::PlayerMessage, {{"Code", 1}, {"Target", "ann"}, {"Contenttype", AcceptSendGift}, {"Id", "g3"}});
  Step(3);
  EXPECT_FALSE(IsShown("RewardMessageBox"));
  EXPECT_EQ(PlayerData::i().coinCount, coins);
  EXPECT_EQ(AccountDataManager::GetString(SampleDataKey::outgoingGiftsKey), "[]") << "and it is done with";
}

TEST_F(GiftAnswers, RequestsThatAreNeverAnsweredCannotStopTheGifts) {
  Load({User("ann")});
  std::vector<Json> requests;
  for (size_t i = 0; i < OpenGifts::kMostRequestsKept; ++i) {
    FriendsCommon::RequestGift(Item("Key", 1), Ann());
    ASSERT_EQ(TakeNotice(), "Request Success");
    requests.push_back(Sent(BingoNetPrt::PlayerMessage).at(0));
    // The receipt takes the request off the outgoing messages, so what fills up here is the notes
    // of requests that await the friend's answer.
    Receipt(1, requests.back());
  }
  FriendsCommon::RequestGift(Item("Key", 1), Ann());
  EXPECT_EQ(TakeNotice(), "Too many requests are waiting for an answer, please try again later");
  EXPECT_TRUE(Sent(BingoNetPrt::PlayerMessage).empty());
  // Gifts are not counted against the limit on requests; otherwise a friend who never answers
  // could block them.
  FriendsCommon::SendGift(Item("Coin", 1), Ann());
  EXPECT_EQ(Sent(BingoNetPrt::PlayerMessage).size(), 1u) << "a gift still goes";
  TakeNotice();

  // The server refuses one in the friend's name, as it will never be answered, and its note goes.
  OpenMessages();
  // The content carries the first request's id, so exactly that note is dropped and one place
  // becomes free for the next request.
  EXPECT_EQ(Confirm("ann", RejectRequestGift, requests[0]["Content"].Text()), Operationed);
  FriendsCommon::RequestGift(Item("Key", 1), Ann());
  EXPECT_EQ(TakeNotice(), "Request Success");
}

TEST_F(GiftAnswers, AnAnswerThatCannotBeHeldWaitsAndIsTakenOnceItCan) {
  Load({User("ann")});
  FriendsCommon::RequestGift(Item("Key", 5), Ann());
  TakeNotice();
  const Json request = Sent(BingoNetPrt::PlayerMessage).at(0);
  OpenMessages();
  // Leaves the player with INT_MAX - 2 keys, room for two more, so the 5 keys of the answer would
  // overflow the count.
  BingoDataMannager::ChangeCountByType(ItemType::Key, INT_MAX - PlayerData::i().keyCount - 2);
  std::map<int, std::vector<Json>> sent = Answer("ann", AcceptRequestGift, request["Content"].Text(), "Ok");
  EXPECT_EQ(TakeNotice(), "You cannot hold any more keys, please try again later");
  EXPECT_TRUE(sent.empty()) << "the friend's keys are not dismissed";
  EXPECT_TRUE(IsShown("Messages/List/#1/Content/Ok"));

  // Down to INT_MAX - 12, so the same 5 keys now fit and end at INT_MAX - 7. The tap works on the
  // message that stayed in the list, without a new push.
  BingoDataMannager::ChangeCountByType(ItemType::Key, -10);
  TapWhenReady("Messages/List/#1/Content/Ok");
  TakeRewardPopup();
  EXPECT_EQ(StateOf(Sent()), Operationed);
  EXPECT_EQ(PlayerData::i().keyCount, INT_MAX - 2 - 10 + 5);
}

TEST_F(GiftAnswers, AGiftIsRememberedAsTakenAsLongAsTheServerRemembersItsId) {
  Load({User("ann"), User("bob")});
  OpenMessages();
  const auto take = [&](const std::string& id) {
    return StateOf(Answer("ann", SendGift, GiftText("Coin", 1, "", id), "Accept"));
  };
  ASSERT_EQ(take("first"), Operationed);
  // Far more gifts than a game used to remember, as from a generous friend and another, in a month.
  for (const char* sender : {"ann", "bob"}) {
    for (int i = 0; i < 300; ++i) {
      PlayerMessageItem gift;
      gift.send = sender;
      gift.ContentType = SendGift;
      gift.Content = GiftText("Coin", 1, "", std::to_string(i));
      ASSERT_TRUE(BingoCommonFunction::DoSelfRequestAndSendRelult(gift, RejectSendGift));
    }
  }
  AccountDataManager::SetString(SampleDataKey::outgoingGiftsKey, "[]");  // As if their receipts had come.
  EXPECT_EQ(take("first"), AlreadyRead) << "a late copy";
  Clock::ShiftWall(std::chrono::seconds(std::chrono::days(29)).count());
  EXPECT_EQ(take("first"), AlreadyRead) << "within the month";
  // Makes 31 days in all since the gift was taken. The copy that was turned away on day 29 must
  // not have renewed the memory, or this one would still be known.
  Clock::ShiftWall(std::chrono::seconds(std::chrono::days(2)).count());
  EXPECT_EQ(take("first"), Operationed) << "the server has forgotten it, and so has the game";
}

TEST_F(GiftAnswers, NothingLeavesWhileTheChangeThatItTellsOfCannotBeSaved) {
  Load({User("ann")});
  OpenMessages();
  // An optional, so that the shortage can be ended in the middle of the test by resetting it.
  std::optional<FullDisk> disk(std::in_place);
  FriendsCommon::SendGift(Item("Key", 3), Ann());
  TakeNotice();
  std::map<int, std::vector<Json>> sent = Answer("ann", SendGift, GiftText("Coin", 5, "", "g1"), "Accept");
  EXPECT_TRUE(sent[BingoNetPrt::PlayerMessage].empty()) << "a kill now would keep the items, and the friend get them";
  EXPECT_TRUE(sent[BingoNetPrt::PlayerOpretionMessage].empty()) << "the gift waits on the server for its answer";
  // The same message id and the same gift id as the one just accepted. The game already knows it
  // in memory, but closing it now would rely on an answer that is not saved.
  Push(Package(1, "ann", ReadAndOperation, SendGift, GiftText("Coin", 5, "", "g1")));  // As the server sends it again.
  Step(0.2);
  EXPECT_TRUE(Sent().empty()) << "and is not closed when it comes again";

  disk.reset();
  EXPECT_THAT(TakeGuardedErrors(), testing::Each(testing::StartsWith("saving: cannot write")));
  Restart();
  Load({User("ann")});
  std::vector<int> types;
  for (const Json& body : Sent(BingoNetPrt::PlayerMessage)) types.push_back(body["Contenttype"].AsInt());
  // The order does not matter here, just that both the player's own gift and the answer to ann's
  // are sent.
  EXPECT_THAT(types, testing::UnorderedElementsAre(SendGift, AcceptSendGift)) << "both go once there is room";
}

TEST_F(GiftAnswers, WhileAListOfWhatIsOwedIsFullNothingNewIsTakenAndNothingOwedIsDropped) {
  Load({User("ann")});
  std::vector<Json> open;
  // Fills the notes of gifts sent up to the point where the next one is turned down. Id "0" is the
  // oldest, the one that would go first if the list made room by dropping entries.
  for (int id = 0; id < 200; ++id) {
    open.push_back({{"to", "ann"},
                    {"contentType", SendGift},
                    {"itemType", "Key"},
                    {"itemCount", 1},
                    {"detail", nullptr},
                    {"id", std::to_string(id)}});
  }
  AccountDataManager::SetString(SampleDataKey::openGiftsKey, Json(open).Dump());
  const std::string before = Holdings();
  constexpr char kFull[] = "Too many gifts are waiting for an answer, please try again later";
  FriendsCommon::SendGift(Item("Key", 1), Ann());
  EXPECT_EQ(TakeNotice(), kFull);
  EXPECT_TRUE(Sent(BingoNetPrt::PlayerMessage).empty());
  // The refusal must come before the key is taken, or the player would lose it without a gift or a
  // note to get it back by.
  EXPECT_EQ(Holdings(), before);
  FriendsCommon::RequestGift(Item("Key", 1), Ann());
  EXPECT_EQ(TakeNotice(), "Request Success") << "a request owes nothing";
  Receipt(1, Sent(BingoNetPrt::PlayerMessage).at(0));

  OpenMessages();
  EXPECT_EQ(Confirm("ann", RejectSendGift, GiftText("Key", 1, "", "0")), Operationed) << "the oldest is still owed";
  EXPECT_EQ(PlayerData::i().keyCount, Json::Parse(before)["keys"].AsInt() + 1);

  // Now the other list is filled, that of messages without a receipt. The 200 entries are all
  // alike, since it is their number that counts.
  std::vector<Json> outgoing(200, Json{{"target", "bob"},
                                       {"kind", OnlyRead},
                                       {"content", GiftText("Coin", 1, "", "x")},
                                       {"contentType", AcceptSendGift}});
  AccountDataManager::SetString(SampleDataKey::outgoingGiftsKey, Json(outgoing).Dump());
  Push(Package(900, "ann", ReadAndOperation, SendGift, GiftText("Coin", 5, "", "y")));
  TapWhenReady("Messages/List/#1/Content/Accept");
  EXPECT_EQ(TakeNotice(), kFull);
  EXPECT_TRUE(IsShown("Messages/List/#1/Content/Accept")) << "the gift waits until there is room to answer it";
  // Neither an answer nor a closing may leave: a gift closed without room for its answer could not
  // be accepted later.
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
