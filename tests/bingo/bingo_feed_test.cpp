#include "core/message_bus.h"
#include "support/journeys/social_journey.h"

namespace {

class BingoFeed : public SocialJourney {
 protected:
  void Report(const std::string& gameId, int count = 1) {
    for (int i = 0; i < count; ++i) {
      peer.Send(BingoNetPrt::HavePlayerGetBingo, {{"Code", 1}, {"Msg", {{"GameId", gameId}, {"HeadPic", "2"}}}});
    }
    peer.Settle();
  }

  static std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (const Ref<Object>& row : Shown("GetBingoPlayer")->Child("Content/Rows")->Children()) {
      if (row->ActiveSelf() && row->Find("HeadPic")) labels.push_back(row->Get<Text>("Name")->text);
    }
    return labels;
  }
};

TEST_F(BingoFeed, ListsTwentyBingosAfterAQuietStartAndThePlayersFirst) {
  OpenRoom(GamePlayType::ClassBingo, 1, 1);
  Report("early");
  Step(10.2);
  Report("me");
  EXPECT_THAT(Labels(), testing::IsEmpty());

  Report("ann", 21);
  for (int i = 0; i < 2; ++i) MessageManger::SendMessage(ProjectMessage::PlayeGetBingo);
  MessageManger::SendMessage(ProjectMessage::CardShowsBingo);
  Step(0.5);
  EXPECT_TRUE(IsShown("GetBingoPlayer/Content"));
  ASSERT_THAT(Labels(), testing::SizeIs(21));
  EXPECT_EQ(Labels()[19], "20th");
  EXPECT_EQ(Labels()[20], "You");

  Step(6);
  EXPECT_THAT(Labels(), testing::ElementsAre("1st", "2nd", "3rd", "4th"));
  Tap("GetBingoPlayer/Content/Rows/Row/HeadPic/Image");
  EXPECT_EQ(peer.Expect(BingoNetPrt::GetPlayerDetail)["GameId"].Text(), "ann");

  Tap("HiddenAndShow");
  Step(0.5);
  EXPECT_FALSE(IsShown("GetBingoPlayer/Content"));
}

}  // namespace
