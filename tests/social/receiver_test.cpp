/*
 * Plays server replies and pushes into the friends list and the message box, then checks what the
 * player would see and what goes back to the server. Load, Deliver and Push hand in the data, and
 * Sent returns the requests of one kind made since it was last asked, so each count covers just
 * the steps before it. The list and the box are singletons that keep their state from step to
 * step, so the order of the steps in a test matters.
 */
#include "core/catalogues/constants.h"
#include "core/message_bus.h"
#include "data/account_data.h"
#include "social/chat_records.h"
#include "social/friends.h"
#include "social/friends_receiver.h"
#include "support/journeys/social_journey.h"

using namespace ConstDefine;
using testing::ElementsAre;

namespace {

class SocialReceiver : public SocialJourney {
 protected:
  static std::vector<int64_t> BoxOrder() {
    std::vector<int64_t> ids;
    for (const PlayerMessageItem& message : PlayerMsgManger::instance().GetAllMessages()) ids.push_back(message.msgId);
    return ids;
  }

  FriendsManager& friends() { return FriendsManager::instance(); }
};

TEST_F(SocialReceiver, AFailedFriendsReplyLeavesTheListUnknownFetchesTheMessagesAndAsksAgain) {
  FriendsMessageReciver::instance().OutInit();
  // The first request is still unanswered here, and a second call must not send another.
  FriendsMessageReciver::instance().OutInit();
  EXPECT_EQ(Sent(BingoNetPrt::GetPlayerFriends).size(), 1u);
  EXPECT_FALSE(friends().CanRequestAddFriend("ann"));

  Deliver(BingoNetPrt::GetPlayerFriends, {{"Code", 0}, {"Msg", std::vector{User("ann")}}});
  EXPECT_EQ(friends().Of("ann"), FriendsManager::Friendship::Unknown);
  EXPECT_FALSE(friends().CanRequestAddFriend("ann")) << "not known to be a stranger";
  EXPECT_EQ(Sent(BingoNetPrt::GetPlayerAllMessage).size(), 1u);

  Deliver(BingoNetPrt::GetPlayerFriends, {{"Code", 0}});
  // Eleven seconds are enough for the retry to fall due. Two replies have failed by now, so one
  // retry per failure would show as two requests.
  Step(11);
  EXPECT_EQ(Sent(BingoNetPrt::GetPlayerFriends).size(), 1u) << "asked again once, however many replies failed";
  Deliver(BingoNetPrt::GetPlayerFriends, {{"Code", 1}, {"Msg", std::vector{User("bob")}}});
  // A good reply makes the list known. From then on absence means something, so ann, who is not in
  // it, turns from Unknown into Stranger.
  EXPECT_EQ(std::tuple(friends().Of("bob"), friends().Of("ann")),
            std::tuple(FriendsManager::Friendship::Friend, FriendsManager::Friendship::Stranger));
  Step(11);
  EXPECT_EQ(Sent(BingoNetPrt::GetPlayerFriends).size(), 0u) << "not once it is known";
}

TEST_F(SocialReceiver, NoticesAreReplayedOldestFirstAndLeaveOnlyWhatNeedsThePlayer) {
  // The repeated ann and the bare number are dropped, which leaves ann, bob and cy. Oldest first,
  // message 2 removes ann, 4 adds dee and 5 removes dee again, so two friends remain. In the order
  // given here, 5 would come before 4 and dee would stay as a third.
  Load({User("ann"), User("bob"), User("ann"), 7, User("cy")},
       {Package(5, "dee", JustNotification, RemoveFriend), Package(1, "eve", OnlyRead, LikeMessage),
        Package(4, "dee", JustNotification, AcceptAddFriend), Package(2, "ann", JustNotification, RemoveFriend),
        Package(6, "bob", OnlyRead, ChatMessage, "hi"), Package(7, "fay", ReadAndOperation, AddFriend), "junk"});

  ASSERT_EQ(friends().GetFriendsCount(), 2);
  // With ann gone, cy stands second, and the lookup by id has to lead to that same entry.
  EXPECT_EQ(friends().GetFriend("cy"), &friends().GetFriends()[1]);
  EXPECT_EQ(PlayerDeatilData::i().Friends, 2);
  const auto read = [](const char* id) { return Json{{"MsgId", id}, {"State", AlreadyRead}}; };
  EXPECT_THAT(Sent(BingoNetPrt::PlayerOpretionMessage), ElementsAre(read("2"), read("4"), read("5"), read("6")));
  EXPECT_TRUE(PlayerMsgManger::instance().haveNewMessage && PlayerMsgManger::instance().haveChatMessage);

  Push(Package(3, "gus", OnlyRead, LikeMessage));
  EXPECT_THAT(BoxOrder(), ElementsAre(3, 7, 1)) << "a push goes first whatever its time";

  MessageManger::SendMessage(ProjectMessage::OnChangeAcount);
  StepFrames();
  EXPECT_FALSE(friends().IsKnown() || friends().GetFriend("bob") || PlayerMsgManger::instance().GetMessageCount());
}

TEST_F(SocialReceiver, AMessageThatComesAgainIsActedOnOnceEvenAfterARestart) {
  const Json line = Package(1, "ann", OnlyRead, ChatMessage, "Привет 🎉");
  const Json like = Package(2, "ann", OnlyRead, LikeMessage);
  Load({}, {line, like});
  Push(line);
  Push(like);
  // The chat message goes to the chat records instead of the box, so the like alone is left, and
  // just once although it came twice.
  EXPECT_THAT(BoxOrder(), ElementsAre(2));
  HandledMessages::Close(PlayerMsgManger::instance().GetAllMessages().at(0), Operationed);

  Restart();
  Load({}, {line, like});
  EXPECT_THAT(BoxOrder(), ElementsAre());
  EXPECT_EQ(Sent(BingoNetPrt::PlayerOpretionMessage).size(), 2u) << "the server is told again";
  const auto records = ChatMeesageRecder::GetAllChatMessage();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->content, "Привет 🎉");
  EXPECT_EQ(records[0]->sendName(), "ann");
}

TEST_F(SocialReceiver, AConfirmedRelationIsPassedOnToTheOtherPlayer) {
  Load({});
  const auto notice = [](int kind, int contentType) {
    return std::vector{Json{{"Type", kind}, {"Target", "ann"}, {"Content", ""}, {"Contenttype", contentType}}};
  };
  // The friend case stands last because it puts ann on the list, while the other cases expect the
  // list to be empty.
  const std::pair<int, std::vector<Json>> cases[] = {{RejectRelation, notice(OnlyRead, RejectAddFriend)},
                                                     {DeleteRelation, notice(JustNotification, RemoveFriend)},
                                                     {BlackRelation, {}},
                                                     {FriendRelation, notice(JustNotification, AcceptAddFriend)}};
  for (const auto& [relation, expected] : cases) {
    // The failed reply comes first and must cause no notice: what is expected below belongs to the
    // successful one alone.
    Deliver(BingoNetPrt::PlayerChangeRelation, {{"Code", 0}, {"User", User("ann")}, {"RelationType", relation}});
    Deliver(BingoNetPrt::PlayerChangeRelation, {{"Code", 1}, {"User", User("ann")}, {"RelationType", relation}});
    EXPECT_EQ(Sent(BingoNetPrt::PlayerMessage), expected) << relation;
    EXPECT_EQ(friends().GetFriendsCount(), relation == FriendRelation);
  }
}

}  // namespace
