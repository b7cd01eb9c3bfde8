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

  /// Where the row of that label is drawn among the list's rows: a row is drawn over those with a smaller place.
  static int DrawnAt(const std::string& label) {
    for (const Ref<Object>& row : Shown("GetBingoPlayer")->Child("Content/Rows")->Children()) {
      const Ref<Object> name = row->Find("Name");
      if (row->ActiveSelf() && name && name->Get<Text>()->text == label) return row->SiblingIndex();
    }
    ADD_FAILURE() << "no row " << label;
    return -1;
  }

  /// The rows' labels as the list reads, from the top; rows on one place in the order they came.
  static std::vector<std::string> Labels() {
    std::vector<Ref<Object>> rows;
    for (const Ref<Object>& row : Shown("GetBingoPlayer")->Child("Content/Rows")->Children()) {
      if (row->ActiveSelf() && row->Find("HeadPic")) rows.push_back(row);
    }
    std::ranges::stable_sort(rows, std::greater{}, [](const Ref<Object>& row) { return row->LocalPosition().y; });
    std::vector<std::string> labels;
    for (const Ref<Object>& row : rows) labels.push_back(row->Get<Text>("Name")->text);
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
  // Rows come out from under those above their slot, and on the last slot lie over those there before them.
  EXPECT_LT(DrawnAt("4th"), DrawnAt("You"));
  EXPECT_LT(DrawnAt("You"), DrawnAt("3rd"));
  EXPECT_LT(DrawnAt("2nd"), DrawnAt("1st"));

  Step(6);
  EXPECT_THAT(Labels(), testing::ElementsAre("1st", "2nd", "3rd", "4th"));
  Tap("GetBingoPlayer/Content/Rows/Row/HeadPic/Image");
  EXPECT_EQ(peer.Expect(BingoNetPrt::GetPlayerDetail)["GameId"].Text(), "ann");

  Tap("HiddenAndShow");
  Step(0.5);
  EXPECT_FALSE(IsShown("GetBingoPlayer/Content"));
}

}  // namespace
