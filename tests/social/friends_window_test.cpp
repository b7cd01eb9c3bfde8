/*
 * Plays a user of the friends window through taps and typed text, then checks what is shown, held
 * and sent. A test first calls Load with friends and waiting packages, then opens the window,
 * since its lists are filled from them; Push and Deliver bring in later what the server would
 * send. Results are read from three sides: TakeNotice for the message to the player, Sent for the
 * requests that went out, and the singletons for what the player owns. Many steps tap twice on one
 * spot, because a list that shifts or a window that closes must not act again.
 * FriendsWindowOffline repeats one journey for two ways of being offline.
 */
#include <fmt/core.h>
#include <climits>

#include "core/catalogues/constants.h"
#include "core/catalogues/screen_keys.h"
#include "engine/base/application.h"
#include "engine/widgets/text.h"
#include "lobby/rewards/promised_rewards.h"
#include "social/chat_records.h"
#include "social/friend_actions.h"
#include "social/friends.h"
#include "social/player_messages.h"
#include "support/journeys/social_journey.h"

using namespace ConstDefine;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

namespace {

// Both ways of being offline must lead to this same text, word for word.
constexpr char kNoConnection[] = "No connection, please try again later";

// The helpers name rows by their place, so a test depends on the order of each list: messages
// stand newest first, chat lines oldest first.
class FriendsWindow : public SocialJourney {
 protected:
  /// A part of a tab's row, counting rows from 1.
  static std::string In(const std::string& tab, int row, const std::string& part) {
    // In("Friends", 2, "Remove") gives "Friends/List/#2/Content/Remove". The "None" of an empty
    // row lies outside Content, so its path is written out by hand.
    return fmt::format("{}/List/#{}/Content/{}", tab, row, part);
  }

  // Type and count are Json rather than a string and a number, so that a test can also build
  // malformed gifts, such as a count of "5" or 1.5.
  static std::string GiftText(const Json& type, const Json& count, const std::string& detail = "") {
    return Json{{"itemType", type}, {"itemCount", count}, {"detail", detail}}.Dump();
  }

  // One value to compare before and after a journey that must change nothing.
  static Json Holdings() {
    const PlayerData& me = PlayerData::i();
    return std::vector<int64_t>{me.coinCount, me.diamonCount, me.keyCount, BingoDataMannager::GetAllToolsCount()};
  }

  /// Two taps on the spot where the object is now.
  void DoubleTap(const std::string& path) {
    // The spot is worked out once, before the first tap. Looking the path up again would follow
    // the object, while a real second tap hits whatever has moved to that place.
    const Vec2 spot = ScreenRectOf(*Shown(path)).Center();
    for (int i = 0; i < 2; ++i) Command(fmt::format("tap {:.0f} {:.0f}", spot.x, spot.y));
  }

  void OpenSelector(const std::string& button) {
    TapWhenReady(In("Friends", 1, button));
    Step(0.6);
  }

  // The typed id does not matter, as the test itself delivers the answer with the players in
  // found.
  void Search(const std::vector<Json>& found) {
    TapWhenReady("Buttons/Search");
    Fill("PlayerId", "a");
    Tap("SearchButton");
    Deliver(BingoNetPrt::SearchPlayer, {{"Code", 1}, {"Msg", found}});
  }
};

TEST_F(FriendsWindow, EmptyTabsSaySoAndDotsMarkWhatArrives) {
  Load({});
  Open(UITypeDefine::FriendsUI);
  // The button and the tab it opens do not always share a name: "Message" opens "Messages".
  for (const auto& [toggle, tab] : {std::pair{"Chat", "Chat"}, {"Message", "Messages"}, {"Friend", "Friends"}}) {
    Tap(std::string("Buttons/") + toggle);
    EXPECT_TRUE(IsShown(std::string(tab) + "/Empty")) << tab;
  }
  Push(Package(1, "ann", OnlyRead, LikeMessage));
  Push(Package(2, "ann", OnlyRead, ChatMessage, "hi"));
  EXPECT_TRUE(IsShown("Message/Tip") && IsShown("Chat/Tip"));

  Tap("FriendsUI/Content/Close");
  Step(0.6);
  Open(UITypeDefine::FriendsUI);
  // No tab is tapped after reopening, so the window itself must have chosen Chat although both
  // kinds were new. The message was not looked at, hence haveNewMessage stays true below.
  EXPECT_EQ(TextOf(In("Chat", 1, "Text")), "hi") << "chat wins over messages";
  EXPECT_FALSE(IsShown("Chat/Empty"));
  EXPECT_TRUE(PlayerMsgManger::instance().haveNewMessage);
}

TEST_F(FriendsWindow, ASearchOffersARequestOnceAndNotAfterARejection) {
  Load({User("ann")}, {Package(1, "cy", OnlyRead, RejectAddFriend)});
  Open(UITypeDefine::FriendsUI);
  Tap(In("Messages", 1, "Ok"));
  Search({User("me"), User("ann"), User("bob"), User("cy")});
  // The player is left out of the results, so the rows are ann, bob and cy. Ann is a friend
  // already and can only be written to.
  EXPECT_TRUE(IsShown(In("Search", 1, "Send")) && !IsShown(In("Search", 1, "Add")));
  // Row 3 is cy, who has rejected a request, so this tap must send nothing. Bob in row 2 is tapped
  // three times in all, yet only one request may go out.
  Tap(In("Search", 3, "Add"));
  DoubleTap(In("Search", 2, "Add"));
  EXPECT_EQ(TakeNotice(), "Send Successful, please wait for approval");
  Tap(In("Search", 2, "Add"));
  const Json request{{"Type", 2}, {"Target", "bob"}, {"Content", ""}, {"Contenttype", 1}};
  EXPECT_EQ(Sent(BingoNetPrt::PlayerMessage), std::vector{request});

  Fill("PlayerId", std::string(31, 'x'));
  Tap("SearchButton");
  EXPECT_EQ(TakeNotice(), "Too much input!!");
  EXPECT_THAT(Sent(BingoNetPrt::SearchPlayer), IsEmpty());
}

TEST_F(FriendsWindow, RemovingAFriendMovesTheLaterRowsUp) {
  Load({User("ann"), User("bob"), User("cy")});
  Open(UITypeDefine::FriendsUI);
  // "No" comes first: if it removed bob, "Yes" would then remove cy from row 2 and the checks
  // below would fail.
  for (const char* answer : {"No", "Yes"}) {
    TapWhenReady(In("Friends", 2, "Remove"));
    Step(0.6);
    DoubleTap(std::string("RemoveUI/Content/") + answer);
  }
  EXPECT_EQ(TextOf(In("Friends", 2, "Player/Name")), "cy");
  EXPECT_TRUE(IsShown("Friends/List/#3/None"));
  EXPECT_EQ(Sent(BingoNetPrt::PlayerChangeRelation), (std::vector{Json{{"OtherGameId", "bob"}, {"RelationType", 4}}}));
}

TEST_F(FriendsWindow, TheSelectorChecksTheCountAndADoubleTapGivesOnce) {
  Load({User("ann")});
  Open(UITypeDefine::FriendsUI);
  OpenSelector("Send");
  // Zero, a negative, letters, nothing, and a number too large for 32 bits all get the same
  // answer.
  for (const char* count : {"0", "-5", "abc", "", "99999999999"}) {
    Fill("ItemList/Key/Count", count);
    Tap("ItemList/Key/Request");
    EXPECT_EQ(TakeNotice(), "Please enter a greater than 1 Arabic number") << count;
  }
  Fill("ItemList/Diamond/Count", "301");
  Tap("ItemList/Diamond/Request");
  EXPECT_EQ(TakeNotice(), "Thank you for your generosity, but you don't have enough chips");

  Fill("ItemList/Key/Count", "3");
  DoubleTap("ItemList/Key/Request");
  EXPECT_EQ(TakeNotice(), "Well done,You have send 3 keys to your friend ann");
  EXPECT_EQ(PlayerData::i().keyCount, 7);
  const std::vector<Json> sent = Sent(BingoNetPrt::PlayerMessage);
  // Asserted, not just expected, because the next check reads sent[0].
  ASSERT_THAT(sent, SizeIs(1));
  EXPECT_THAT(sent[0]["Content"].Text(),
              MatchesRegex(R"(\{"itemType":"Key","itemCount":3,"detail":"","id":"[0-9]+"\})"));
}

TEST_F(FriendsWindow, ARequestIsPaidOnceAndOnlyFromWhatThePlayerHas) {
  const std::string sixKeys = GiftText("Key", 6);
  Load({User("ann")}, {Package(1, "ann", ReadAndOperation, RequestGift, sixKeys),
                       Package(2, "ann", ReadAndOperation, RequestGift, sixKeys),
                       Package(3, "ann", ReadAndOperation, RequestGift, GiftText("Key", 1))});
  Open(UITypeDefine::FriendsUI);
  // Row 1 is the newest request, for one key, so 10 keys become 9. Had the second tap answered the
  // six-key request that moved up, 3 would be left.
  DoubleTap(In("Messages", 1, "Accept"));
  EXPECT_EQ(PlayerData::i().keyCount, 9) << "the second tap must not answer the row that moved up";

  EXPECT_EQ(TextOf(In("Messages", 1, "Text")), "He/she ask you <color=#32e600>6</color> keys");
  TapWhenReady(In("Messages", 1, "Accept"));
  // The first accept took 6 of the 9 keys. The last request asks for 6 of the remaining 3, so it
  // is refused and stays in its row, where it can still be rejected.
  TapWhenReady(In("Messages", 1, "Accept"));
  EXPECT_EQ(TakeNotice(), "Thank  your generosity, but you don't have enough keys");
  Tap(In("Messages", 1, "Reject"));
  EXPECT_EQ(PlayerData::i().keyCount, 3);
  std::vector<int> answers;
  for (const Json& body : Sent(BingoNetPrt::PlayerMessage)) answers.push_back(body["Contenttype"].AsInt());
  EXPECT_EQ(answers, (std::vector{AcceptRequestGift, AcceptRequestGift, RejectRequestGift}));
}

TEST_F(FriendsWindow, AcceptedPowerUpsAreOwedUntilTheyLandAndArePaidOnce) {
  const int before = BingoDataMannager::GetToolsCount(ItemType::Bingo);
  Load({User("ann")},
       {Package(1, "ann", ReadAndOperation, SendGift, GiftText("Power", 2, R"([{"type":"Bingo","count":2}])"))});
  Open(UITypeDefine::FriendsUI);
  Tap(In("Messages", 1, "Accept"));
  // Pays what is owed before the reward has been shown to its end. Going on to "Sure" must then
  // not add the same two again.
  PromisedRewards::PayAll();
  EXPECT_EQ(BingoDataMannager::GetToolsCount(ItemType::Bingo), before + 2);
  Until("Sure");
  EXPECT_EQ(BingoDataMannager::GetToolsCount(ItemType::Bingo), before + 2);
}

TEST_F(FriendsWindow, UnsoundGiftsChangeNothingAndCanBeDismissed) {
  // The count of 5.0 is written as raw text to keep its decimal point. The last count, 4294967296,
  // would become 0 if cut to 32 bits.
  const std::string unsoundItems[] = {"",
                                      "[]",
                                      GiftText("Xp", 5),
                                      GiftText("<color=#ff0000>", 5),
                                      GiftText("Coin", 0),
                                      GiftText("Coin", -5),
                                      GiftText("Coin", "5"),
                                      GiftText("Coin", 1.5),
                                      R"({"itemType":"Coin","itemCount":5.0,"detail":""})",
                                      GiftText("Coin", int64_t{1} << 32)};
  // Each goes with a count of 2. The second list adds up to 3, the third names something that is
  // no power-up, and the last adds up to 2 only through a negative part, 5 - 3.
  const std::string unsoundPowerUps[] = {"", R"([{"type":"Bingo","count":3}])", R"([{"type":"Coin","count":2}])",
                                         R"([{"type":"Bingo","count":5},{"type":"BackBet","count":-3}])"};
  Load({User("ann")});
  Open(UITypeDefine::FriendsUI);
  Tap("Buttons/Message");
  const Json before = Holdings();

  int id = 0;
  // Every gift is dismissed before the next is pushed, so row 1 is always the one under test, and
  // the growing id ties the reply to it.
  const auto dismiss = [&](int contentType, const std::string& content) {
    const bool asks = contentType == SendGift || contentType == RequestGift;
    Push(Package(++id, "ann", asks ? ReadAndOperation : OnlyRead, contentType, content));
    EXPECT_EQ(TextOf(In("Messages", 1, "Text")), "This gift cannot be opened") << content;
    TapWhenReady(In("Messages", 1, asks ? "Accept" : "Ok"));
    EXPECT_TRUE(IsShown("Messages/Empty") && !IsShown("RewardMessageBox")) << content;
    // Not const, since indexing the map for a kind that was never sent has to yield an empty list.
    std::map<int, std::vector<Json>> sent = Sent();
    EXPECT_THAT(sent[BingoNetPrt::PlayerMessage], IsEmpty()) << content;
    EXPECT_EQ(sent[BingoNetPrt::PlayerOpretionMessage],
              (std::vector{Json{{"MsgId", std::to_string(id)}, {"State", AlreadyRead}}}))
        << "nothing was done, so it was only read: " << content;
  };
  for (const std::string& content : unsoundItems) dismiss(RequestGift, content);
  for (const int contentType : {SendGift, AcceptRequestGift, RejectSendGift}) {
    dismiss(contentType, GiftText("Coin", -5));
    for (const std::string& detail : unsoundPowerUps) dismiss(contentType, GiftText("Power", 2, detail));
  }

  // Well formed, unlike the gifts above, but added to the keys already held it would pass the
  // largest int. It is therefore answered with a rejection instead of only being marked as read.
  Push(Package(++id, "ann", ReadAndOperation, SendGift, GiftText("Key", INT_MAX)));
  TapWhenReady(In("Messages", 1, "Accept"));
  EXPECT_EQ(peer.Expect(BingoNetPrt::PlayerMessage)["Contenttype"].AsInt(), RejectSendGift) << "it does not fit";
  // Leaves time for a reward that might land late, before the holdings are compared.
  Step(4);
  EXPECT_EQ(Holdings(), before);
}

TEST_F(FriendsWindow, ChatLinesAreCutInRowsReadWholeAnsweredAndDeletedOneAtATime) {
  const std::string whole = "<color=#ff0000>Привет</color>, how is your day?";
  Load({}, {Package(1, "ann", OnlyRead, ChatMessage, whole), Package(2, "bob", OnlyRead, ChatMessage, "two"),
            Package(3, "cy", OnlyRead, ChatMessage, "three")});
  Open(UITypeDefine::FriendsUI);
  // Bob's line goes and cy's moves up under the second tap, which must not delete it too.
  DoubleTap(In("Chat", 2, "Remove"));
  // The tags count as plain text: 15 + 6 + 8 + 1 makes 30 characters, though 36 bytes in UTF-8,
  // where each Cyrillic letter takes two.
  EXPECT_EQ(TextOf(In("Chat", 1, "Text")), "<color=#ff0000>Привет</color>,");
  EXPECT_EQ(TextOf(In("Chat", 2, "Text")), "three");

  TapWhenReady(In("Chat", 1, "ReadMessage"));
  EXPECT_EQ(TextOf("ReadMessageUI/Content/Content"), whole);
  for (const std::string& path :
       {In("Chat", 1, "Text"), In("Chat", 1, "Player/Name"), std::string("ReadMessageUI/Content/Content")}) {
    // With rich text off, tags in another player's words or name are shown as typed and cannot
    // style the window.
    EXPECT_FALSE(Shown(path)->Get<Text>()->richText) << path;
  }

  TapWhenReady("Replay");
  // The accepted length comes last because sending closes the window. 1000 is the longest that
  // passes.
  for (const auto& [length, notice] :
       {std::pair{0, "Input is Empty"}, {1001, "Content too long"}, {1000, "Send success"}}) {
    Fill("SendMessageUI/Content/Content", std::string(length, 'x'));
    Step(0.5);
    DoubleTap("SendMessageUI/Content/Send");
    EXPECT_EQ(TakeNotice(), notice);
  }
  TryCommand("tap SendMessageUI/Content/Send");  // It is closing.
  const Json line{{"Type", 1}, {"Target", "ann"}, {"Content", std::string(1000, 'x')}, {"Contenttype", 12}};
  EXPECT_EQ(Sent(BingoNetPrt::PlayerMessage), std::vector{line});

  // Reopens the database, so the lines and their read marks must have been stored. Ann's was
  // opened for reading, cy's was not.
  GameDataBaseManger::instance().Close();
  GameDataBaseManger::instance().Init("tester");
  const auto stored = ChatMeesageRecder::GetAllChatMessage();
  ASSERT_THAT(stored, SizeIs(2));
  EXPECT_TRUE(stored[0]->isRead && !stored[1]->isRead);
}

/// The parameter says whether it is the link that is lost, or only the login.
class FriendsWindowOffline : public FriendsWindow, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Social, FriendsWindowOffline, testing::Bool());

TEST_P(FriendsWindowOffline, EveryActionIsRefusedAndChangesNothing) {
  Load({User("ann")}, {Package(1, "ann", ReadAndOperation, SendGift, GiftText("Coin", 5))});
  Open(UITypeDefine::FriendsUI);
  // Done while still online, because the Add button tried below needs a result to belong to.
  Search({User("bob")});
  const Json before = Holdings();
  // With only the login lost, the link stays up, so a check of the network alone would let these
  // actions through.
  if (GetParam()) {
    Application::Get().networkReachable = false;
    peer.Hangup();
  } else {
    PlayerData::i().isLogin = false;
  }
  const auto expectRefusal = [&](const std::string& button) {
    TapWhenReady(button);
    EXPECT_EQ(TakeNotice(), kNoConnection) << button;
  };

  expectRefusal(In("Search", 1, "Add"));
  Fill("FriCode", "abcdef");
  expectRefusal("Submit");
  Tap("Buttons/Message");
  expectRefusal(In("Messages", 1, "Accept"));
  Tap("Buttons/Friend");
  Tap(In("Friends", 1, "Remove"));
  expectRefusal("RemoveUI/Content/Yes");
  for (const char* button : {"Send", "Request"}) {
    OpenSelector(button);
    Fill("ItemList/Coin/Count", "5");
    expectRefusal("ItemList/Coin/Request");
  }
  Tap(In("Friends", 1, "SendMessage"));
  Fill("SendMessageUI/Content/Content", "hi");
  expectRefusal("SendMessageUI/Content/Send");
  // Called directly rather than through a button, and it must report failure as well as show the
  // notice.
  EXPECT_FALSE(FriendActions::Like("ann"));
  EXPECT_EQ(TakeNotice(), kNoConnection);

  EXPECT_EQ(Holdings(), before);
  // Nothing may be applied ahead of the server: ann is still a friend, bob can still be asked, and
  // the unanswered gift keeps its place.
  EXPECT_TRUE(FriendsManager::instance().GetFriend("ann") && FriendsManager::instance().CanRequestAddFriend("bob"));
  EXPECT_FALSE(FriendActions::HasLiked("ann"));
  EXPECT_EQ(PlayerMsgManger::instance().GetMessageCount(), 1);
}

}  // namespace
