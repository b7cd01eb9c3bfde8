#include <climits>

#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/screen_keys.h"
#include "data/account_data.h"
#include "data/record_store.h"
#include "lobby/rewards/promised_rewards.h"
#include "social/gifts.h"
#include "support/journeys/social_journey.h"

using namespace ConstDefine;

namespace {

/// The player "me" has sent gifts to "ann" and asked her for one; answers come from her and from others.
class GiftAnswers : public SocialJourney {
 protected:
  static std::string GiftText(const std::string& type, int count, const std::string& detail = "") {
    return Json{{"itemType", type}, {"itemCount", count}, {"detail", detail}}.Dump();
  }

  static RewardItem Item(const std::string& type, int count) {
    RewardItem item;
    item.type = type;
    item.count = count;
    return item;
  }

  static std::string Holdings() { return HoldingsTable().Dump(); }
  static Json HoldingsTable() {
    const PlayerData& me = PlayerData::i();
    Json holdings{{"coins", me.coinCount}, {"diamonds", me.diamonCount}, {"keys", me.keyCount}};
    for (const ItemType kind : BingoDataMannager::needCalulatToolsTypes) {
      holdings.Set(ToString(kind), BingoDataMannager::GetToolsCount(kind));
    }
    return holdings;
  }

  /// Pushes an answer, confirms it, takes whatever it gives, and returns the state that the server is told.
  int Confirm(const std::string& sender, int contentType, const std::string& content) {
    Push(Package(++m_Id, sender, OnlyRead, contentType, content));
    TapWhenReady("Messages/List/#1/Content/Ok");
    Step(3);
    if (IsShown("RewardMessageBox")) TapWhenReady("RewardMessageBox/Content/Sure");
    Step(1.2);
    const std::vector<Json> closed = Sent(BingoNetPrt::PlayerOpretionMessage);
    return closed.size() == 1 ? closed[0]["State"].AsInt() : -1;
  }

 private:
  int m_Id = 0;
};

TEST_F(GiftAnswers, OnlyAnAnswerToThePlayersOwnGiftOrRequestGivesAnythingAndOnlyOnce) {
  Load({User("ann")});
  PlayerData ann;
  ann.gameId = ann.name = "ann";
  Json expected = HoldingsTable();
  expected.Set("coins", expected["coins"].AsLong() + 5);  // What the three answers should come to.
  FriendsCommon::SendGift(Item("Key", 3), ann);
  FriendsCommon::RequestGift(Item("Coin", 5), ann);
  FriendsCommon::SendGift(Item("Power", 2), ann);
  const std::vector<Json> sent = Sent(BingoNetPrt::PlayerMessage);
  ASSERT_EQ(sent.size(), 3u);
  const std::string powerUps = Json::Parse(sent[2]["Content"].Text())["detail"].Text();
  TakeNotice();
  Restart();
  Open(UITypeDefine::FriendsUI);
  Tap("Buttons/Message");
  const std::string unanswered = Holdings();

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

  Restart();
  for (const auto& [contentType, content] : honest) {
    EXPECT_EQ(Confirm("ann", contentType, content), AlreadyRead) << "the same answer again: " << content;
  }
  PromisedRewards::PayAll();
  EXPECT_EQ(Holdings(), expected.Dump());
}

TEST_F(GiftAnswers, EveryCopyOfAGiftButTheFirstIsOnlyRead) {
  Load({User("ann")});
  Open(UITypeDefine::FriendsUI);
  Tap("Buttons/Message");
  const int64_t coins = PlayerData::i().coinCount;
  const std::string gift = Json{{"itemType", "Coin"}, {"itemCount", 5}, {"detail", ""}, {"id", "17"}}.Dump();
  int id = 0;
  for (const char* button : {"Accept", "Accept", "Reject"}) {
    Push(Package(++id, "ann", ReadAndOperation, SendGift, gift));
    TapWhenReady(std::string("Messages/List/#1/Content/") + button);
    Step(3);
    if (IsShown("RewardMessageBox")) TapWhenReady("RewardMessageBox/Content/Sure");
    Step(1.2);
  }
  EXPECT_EQ(PlayerData::i().coinCount, coins + 5);
  std::map<int, std::vector<Json>> sent = Sent();
  ASSERT_EQ(sent[BingoNetPrt::PlayerMessage].size(), 1u) << "only the first copy is answered";
  EXPECT_EQ(sent[BingoNetPrt::PlayerMessage][0]["Contenttype"].AsInt(), AcceptSendGift);
  std::vector<int> states;
  for (const Json& closed : sent[BingoNetPrt::PlayerOpretionMessage]) states.push_back(closed["State"].AsInt());
  EXPECT_EQ(states, (std::vector{Operationed, AlreadyRead, AlreadyRead}));
}

}  // namespace
