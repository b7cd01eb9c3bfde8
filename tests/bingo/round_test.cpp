/*
 * Plays whole rounds through the room, on the driver's clock, from the first ball to the results.
 * A test plans the cards' targets, opens the room and then runs frames until a condition holds or
 * for a set time, so what it checks is mostly the order and timing of events. Most tests raise the
 * calling speed to shorten the wait for all 29 balls. Cards are won either by daubing cells or at
 * once through UseRocketDoThing, where just the win matters.
 */
#include "bingo/results/summary.h"
#include "bingo/room/power_meter.h"
#include "core/message_bus.h"
#include "data/player_global_data.h"
#include "support/journeys/round_journey.h"
#include "ui/animation/swap_position.h"

using namespace BingoDataMannager;

namespace {

class Round : public RoundJourney {
 protected:
  void Open(const std::vector<int>& targets) {
    // The plan comes before the room opens, since the room makes its cards from it, one for each
    // target.
    PlanCards(targets);
    OpenRoom(GamePlayType::ClassBingo, 1, static_cast<int>(targets.size()));
    m_Start = Clock::Time();
  }

  /// The time since the room's first frame at which the condition first holds.
  double When(const std::function<bool()>& condition) {
    while (!condition() && Clock::Time() - m_Start < 400) driver().RunFrames();
    // A condition that never holds ends the wait after 400 seconds, so it shows as a wrong time or
    // a failed check and not as an endless run.
    return Clock::Time() - m_Start;
  }
  double WhenShown(const std::string& pathInRoom) {
    return When([&] { return room().Child(pathInRoom)->ActiveInHierarchy(); });
  }
  double WhenCalled(size_t balls) {
    return When([=] { return room().showedNumbers().size() >= balls; });
  }

  void TapCell(const Cell& node) { TapObject(node->object()); }

 private:
  double m_Start = 0;
};

TEST_F(Round, FollowsItsTimelineWhenNobodyPlays) {
  // A wait ends on the first frame after it is due, so each can be a frame late; over 29 balls the
  // delays add up to as many frames. The millisecond allows for rounding.
  constexpr double kFrame = Driver::kFrameTime + 1e-3, kLostFrames = 29 * kFrame;
  Open({0, 0});
  EXPECT_NEAR(When([] { return room().cards()[0]->Centre()->IsSelected(); }), 0.6, kFrame);
  EXPECT_NEAR(WhenCalled(1), 2.1, 2 * kFrame);
  EXPECT_NEAR(When([this] { return TextOf("NumberLeft/Text") == "28"; }), 3.1, 3 * kFrame);
  EXPECT_NEAR(WhenCalled(2), 6.1, 3 * kFrame);
  // The balls come 4 seconds apart: 2.1 + 28 * 4 = 114.1. The rocket offer follows 3 seconds later
  // and the countdown 4 after that; its 45 seconds end at 166.1.
  EXPECT_NEAR(WhenCalled(29), 114.1, kLostFrames);
  EXPECT_NEAR(WhenShown("Reading/HuoJianEffect/HuoJian"), 117.1, kLostFrames);
  EXPECT_NEAR(WhenShown("Tools/GameTime"), 121.1, kLostFrames);
  EXPECT_EQ(TextOf("GameTime/Time"), "00:45");
  EXPECT_NEAR(When(RoundIsOver), 166.1, kLostFrames);
  EXPECT_EQ(TextOf("MissTip/Content/TipText"), "Missed Many Balls");
  EXPECT_NEAR(WhenShown("Reading/GameOverTip"), 169.1, kLostFrames);
  EXPECT_NEAR(When([] { return static_cast<bool>(BingoSumaryCtrl::instance); }), 172.1, kLostFrames);
}

TEST_F(Round, OnlyATapOnACalledNumberDaubsAndEarns) {
  Open({1});
  WhenCalled(12);
  const Card card = room().cards()[0];
  const auto plainCell = [&](bool called) {
    return card
        ->CellsWhere([&](const BingoGirdNode& node) {
          // Cells with an item are passed over, because an item's own effect could change the
          // experience compared below.
          return !node.IsSelected() && node.itemType == ItemType::None &&
                 room().CheckIsSelectInTarget(node.number) == called;
        })
        .at(0);
  };
  const Cell right = plainCell(true), wrong = plainCell(false);
  const int xp = PlayerGlobalData::getXpForNowBureau;
  // The right cell is tapped twice, and the experience must still rise by one daub only.
  for (const Cell& node : {wrong, right, right}) TapCell(node);
  EXPECT_TRUE(right->IsSelected());
  EXPECT_FALSE(wrong->IsSelected());
  EXPECT_EQ(PlayerGlobalData::getXpForNowBureau, xp + LevelRules().clickNumberForXp);
}

TEST_F(Round, PagesWrapRoundAndTheRocketHitsOnlyThePageShown) {
  Open({0, 0, 0});
  AwaitFirstBall();
  Step(0.2);
  Command("drag 700 300 700 375 0.1");  // A tenth of the screen is not enough.
  EXPECT_EQ(room().panelCurrntPage(), 1);
  Command("drag 700 300 700 380 0.1");
  // From the first of two pages the drag goes round to the last, which holds the third card alone.
  EXPECT_EQ(room().panelCurrntPage(), 2);
  room().UseHuoJian(2);
  // The two cards on the other page have to stay in play.
  EXPECT_EQ(room().GetBingoPanelCtrlsByState(BingoPanelState::GameOver), std::vector{room().cards()[2]});
}

TEST_F(Round, AfterTheLastBallTheFirstBingoAndTheToggleStillSwapTheBoardAndTheFeed) {
  SetSystemyCallNumberSpeedLevel(5);
  for (const bool byBingo : {false, true}) {
    SCOPED_TRACE(byBingo ? "by a bingo" : "by the toggle");
    Open({0});
    WhenCalled(29);
    const Ref<SwapPosition> board = room().Get<SwapPosition>("Reading/NumberShow");
    // The list names the player once the card shows the win.
    if (byBingo) {
      // This wins the card at once, without waiting for the right balls.
      room().cards()[0]->UseRocketDoThing();
      When([this] { return IsShown("GetBingoPlayer/Content/Rows/Row"); });
    } else {
      Tap("HiddenAndShow");
    }
    Step(0.5);
    // The board has left its target place, which makes room for the feed in both cases; just the
    // feed's content differs.
    EXPECT_FALSE(board->nowPosIsTarget);
    EXPECT_TRUE(IsShown("GetBingoPlayer/Content"));
    if (byBingo) {
      EXPECT_EQ(TextOf("GetBingoPlayer/Content/Rows/Row/Name"), "You");
      EXPECT_FALSE(IsShown("GetBingoPlayer/Content/Hint")) << "the empty list's mark stays under the rows";
    } else {
      EXPECT_TRUE(IsShown("GetBingoPlayer/Content/Hint"));
    }
    // The second pass opens a room of its own, so this one is closed and given time to go.
    CloseRoom();
    Step(1);
  }
}

TEST_F(Round, TheToggleNamesWhatItBringsAndTheRocketOfferLeavesTheWinnersInSight) {
  SetSystemyCallNumberSpeedLevel(5);
  Open({0, 0});
  WhenCalled(29);
  room().cards()[0]->UseRocketDoThing();
  When([this] { return IsShown("GetBingoPlayer/Content/Rows/Row"); });
  Step(0.5);
  EXPECT_EQ(TextOf("HiddenAndShow"), "Numbers");
  EXPECT_GE(room().Get<Text>("Reading/NumberShow/HiddenAndShow/On")->ShownLayout().fontSize, 18);

  WhenShown("Reading/HuoJianEffect/HuoJian");
  Step(1);
  EXPECT_FALSE(IsShown("NumberShow")) << "the board went with its toggle, as the offer came";
  const Rect offer = room().Child("Reading/HuoJianEffect/HuoJian")->WorldRect();
  const Ref<Object> feed = room().Child("Reading/GetBingoPlayer/Content");
  for (const char* part : {"Watermark", "Hint"}) {
    EXPECT_TRUE(offer.Intersection(feed->Child(part)->WorldRect()).Empty()) << part;
  }
  const Rect firstSlot = feed->Child("Rows/Row")->WorldRect();
  for (int slot = 0; slot < 4; ++slot) {
    // Only one row need exist, so the places of four are worked out from the first: each lies a
    // row's height and a gap of 10 further down. The offer must cover none of them, or a later
    // winner would be hidden.
    const Vec2 down{0, slot * (firstSlot.Size().y + 10)};
    EXPECT_TRUE(offer.Intersection({firstSlot.min - down, firstSlot.max - down}).Empty()) << "slot " << slot;
  }
}

TEST_F(Round, TheRocketOfferBringsTheWinnersListWithNoWinnerYetOrWithTheBoardBroughtBack) {
  SetSystemyCallNumberSpeedLevel(5);
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "the board brought back after a bingo" : "no winner yet");
    Open({0, 0});
    WhenCalled(29);
    if (won) {
      room().cards()[0]->UseRocketDoThing();
      When([this] { return IsShown("GetBingoPlayer/Content/Rows/Row"); });
      Step(0.5);
      // The toggle brings the board back over the list, so the offer now has to put it away again.
      Tap("HiddenAndShow");
      Step(0.5);
      ASSERT_FALSE(IsShown("GetBingoPlayer/Content"));
    }
    WhenShown("Reading/HuoJianEffect/HuoJian");
    Step(1);
    EXPECT_FALSE(IsShown("NumberShow"));
    EXPECT_TRUE(IsShown("GetBingoPlayer/Content")) << "the offer stands alone where the list should be";
    CloseRoom();
    Step(1);
  }
}

TEST_F(Round, ExtraBallsStopTheCountdownAndEndAtSeventyFive) {
  Open({0});
  SetSystemyCallNumberSpeedLevel(5);
  WhenShown("Tools/GameTime");
  // With the 29 already called, 45 more make 74 and leave one number of the 75. The countdown
  // stops, as there are balls to call again.
  room().AddNumberBall(45);
  Step(2);
  EXPECT_FALSE(IsShown("GameTime"));
  WhenCalled(74);
  // Three are asked for but one is left, and the second request finds none; neither may repeat a
  // number to make up the count.
  room().AddNumberBall(3);
  Step(3);
  room().AddNumberBall(3);
  Step(3);
  const auto called = room().showedNumbers();
  // Counting the different numbers as well as the balls shows that none was called twice.
  EXPECT_EQ(std::set(called.begin(), called.end()).size(), 75u);
  EXPECT_EQ(called.size(), 75u);
}

TEST_F(Round, EndsOnceWhenTheEndButtonAndTheLastCardComeTogether) {
  int endings = 0;
  Open({0});
  MessageManger::instance().AddEvent(ProjectMessage::GameOver, [&] { ++endings; });
  SetSystemyCallNumberSpeedLevel(5);
  // The end button has started the ending when the only card finishes too, which alone would also
  // end the round.
  FinishRound();
  room().cards()[0]->UseRocketDoThing();
  // Long enough for a second ending to arrive, were one on its way.
  Step(5.5);
  EXPECT_EQ(endings, 1);
}

TEST_F(Round, TheMeterFillsOnTheFourthBallAndSpendsOnePowerUpPerShot) {
  PlanCards({});
  SetPlayerGameToolsData(R"({"AutoSelect2":2})");
  Open({0, 0});
  const Ref<BingoPlayerPropManger> meter = BingoPlayerPropManger::instance;
  // The value is what remains after the shot: the first leaves 1 of the 2 power-ups and the second
  // none.
  for (const int left : {1, 0}) {
    When([&] { return meter->powerType == PowerType::PowerUp; });
    if (left == 1) {
      EXPECT_EQ(room().showedNumbers().size(), 4u);
    }
    Tap("PropIcon");
    TapObject(meter->powerIcon());
    EXPECT_EQ(GetToolsCount(ItemType::AutoSelect2), left);
  }
  Step(5);
  // With the inventory empty the meter has nothing to load, even though balls go on coming.
  EXPECT_EQ(meter->powerType, PowerType::NoPower);
  // Two shots of two cells each and the centre make 5. This is the second card, so a shot reaches
  // every card and not just the first.
  EXPECT_EQ(room().cards()[1]->GetSelectNumber().size(), 5u);  // With the free centre.
}

TEST_F(Round, TheDriverDescribesItSoThatAScriptCanPlayByTheCellsPixels) {
  Open({1, 0});
  WhenCalled(12);
  Step(1.5);  // Until the twelfth ball is announced.
  const Json round = Command("round");
  EXPECT_EQ(round["state"].Text(), "Playing");
  // The whole draw is known from the start, while the called list grows with each ball.
  EXPECT_EQ(round["drawn"].Items().size(), 29u);
  const std::vector<Json>& called = round["called"].Items();
  ASSERT_EQ(called.size(), 12u);
  ASSERT_EQ(round["cards"].Items().size(), 2u);
  // A bare 0 could also be read as a null pointer to a key's text, so the index is given its type.
  const Json& card = round["cards"][size_t{0}];
  EXPECT_EQ(card["target"].AsInt(), 1);
  constexpr size_t kCentre = 12;
  EXPECT_TRUE(card["daubed"][kCentre].AsBool());

  const std::vector<Json>& numbers = card["numbers"].Items();
  ASSERT_EQ(numbers.size(), 25u);
  // The numbers lie in one vector, so an element's distance from its start is its cell's index,
  // which looks up the same cell among the daubed ones.
  const auto next = std::ranges::find_if(numbers, [&](const Json& number) {
    return std::ranges::find(called, number) != called.end() &&
           !card["daubed"][size_t(&number - numbers.data())].AsBool();
  });
  ASSERT_NE(next, numbers.end()) << "the planned winner holds none of the first twelve balls";
  const size_t cell = next - numbers.begin();
  const Json& at = card["at"][cell];
  Command(fmt::format("tap {} {}", at[size_t{0}].AsInt(), at[1].AsInt()));
  EXPECT_TRUE(Command("round")["cards"][size_t{0}]["daubed"][cell].AsBool());
  EXPECT_EQ(room().cards()[0]->cells()[cell]->number, next->AsInt());
}

// The fixture fails on any guarded error.
TEST_F(Round, WithoutCardsRunsToTheResultsAndOffersNoPieces) {
  Open({});
  SetSystemyCallNumberSpeedLevel(5);
  const double opened = When([] { return static_cast<bool>(BingoSumaryCtrl::instance); });
  ASSERT_TRUE(BingoSumaryCtrl::instance) << "the results never opened";
  // The first ball comes at 2.1 seconds and 28 gaps follow it, counted here at no less than a
  // second each. Results that open sooner would mean the calling was skipped.
  EXPECT_GT(opened, 2.1 + 28) << "the balls were not called";
  EXPECT_EQ(getMapForNowBureau, 0);
  EXPECT_EQ(getBingoForNowBureau, 0);
}

TEST_F(Round, CanBeLeftAtAnyMoment) {
  PlanCards({});
  SetSystemyCallNumberSpeedLevel(5);
  // Cards daub themselves, so that the room is also left in the middle of daubs and wins.
  SetReziBingoIsAutoSelectNumber(true);
  for (const double seconds : {0.0, 0.3, 0.7, 1.7, 2.2, 3.7, 7.4, 8.9, 20.0, 33.0, 36.0}) {
    Open({1, 0, 1, 0});
    Step(seconds);
    CloseRoom();
    // Whatever the closed room still had pending gets four seconds to fire.
    Step(4);
    EXPECT_FALSE(ReziBingoGameUICtrl::instance);
  }
}

TEST(RoundTotal, PaysAtMostFourForACardUnlessItIsFull) {
  // Each case gives the total, the bingos that came from items and the number paid. Those from
  // items are taken off first: 13 less 1 is 12, which is not full and pays 4, while 14 less 1 is a
  // full 13 and pays 13. A remainder of 14 is more than the 13 patterns of a card and pays
  // nothing.
  const int cases[][3] = {{4, 0, 4}, {5, 0, 4}, {13, 0, 13}, {13, 1, 4}, {14, 0, 0}, {14, 1, 13}};
  for (const auto& [total, fromItems, paid] : cases) EXPECT_EQ(BingoGameUiCtrl::PaidBingos(total, fromItems), paid);
}

}  // namespace
