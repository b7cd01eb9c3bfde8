/*
 * Checks how numbers reach the call and the cards. The pattern and ball tests use the number
 * classes directly, while the card tests share a fixture in which a stripped-down room holds the
 * called balls and bare cards pick their numbers to suit that call and their target of bingos. A
 * card's result is then worked out afresh with a BingoShape and compared with the target. The
 * draws are random, so these tests repeat them many times over.
 */
#include "bingo/card/number_lists.h"
#include "core/common_tools.h"
#include "data/account_data.h"
#include "engine/scene/template.h"
#include "rooms/classic/thirteen_ways.h"
#include "support/journeys/round_journey.h"

using testing::ElementsAre;

namespace {

BingoShape StandardShape(const std::vector<int>& numbers = {}) {
  BingoShape shape(5, 5, numbers);
  shape.CreateBingoShape();
  return shape;
}

bool AllDifferent(const std::vector<int>& numbers) {
  return std::set(numbers.begin(), numbers.end()).size() == numbers.size();
}

TEST(Patterns, TheThirteenAreListedInOrder) {
  const BingoShape shape = StandardShape();
  ASSERT_EQ(shape.bingoShape.size(), 13u);
  // Cell indexes run down one column after another, five to a column: the corners are 0, 4, 20 and
  // 24, the centre is 12, 5 to 9 is the second column, and 4, 9, 14, 19, 24 takes the last cell of
  // each column.
  EXPECT_THAT(shape.bingoShape[0], ElementsAre(0, 4, 20, 24, 12));
  EXPECT_THAT(shape.bingoShape[2], ElementsAre(20, 16, 12, 8, 4));
  EXPECT_THAT(shape.bingoShape[4], ElementsAre(5, 6, 7, 8, 9));
  EXPECT_THAT(shape.bingoShape[12], ElementsAre(4, 9, 14, 19, 24));
}

TEST(Patterns, ABlockerSetCutsEveryPatternAndSparesTheCentre) {
  for (int i = 0; i < 500; ++i) {
    const std::vector<int> blockers = BingoShape::GetKeytNumberIndex(5, 5);
    // The blockers are cells to be left without a called number. The centre is free and so can
    // block nothing, which is why 12 must not be among them.
    ASSERT_TRUE(blockers.size() == 6 && AllDifferent(blockers) && !CommonTools::Contains(blockers, 12));
    for (const auto& pattern : StandardShape().bingoShape) ASSERT_TRUE(CommonTools::IntersectAB(pattern, blockers));
  }
}

TEST(CalledNumbers, AreAllDifferentWithFiveFromEachColumn) {
  for (int i = 0; i < 200; ++i) {
    const std::vector<int> balls = BingoNumberCreater::CreateSystemCallNumber(29);
    ASSERT_TRUE(balls.size() == 29 && AllDifferent(balls));
    // Five from each of five columns fixes 25 of the 29 balls; the other 4 may fall anywhere.
    for (int column = 0; column < 5; ++column) ASSERT_GE(std::ranges::count(balls, column, ColumnOfNumber), 5);
  }
}

TEST(CalledNumbers, ThePoolIsUsedUpBeforeANumberComesAgain) {
  std::vector<int> drawn = BingoDataMannager::CreateNumbersForRange(1, 16, 10);
  // Passing false goes on with the pool the first draw left: 10 and 5 make 15 different numbers,
  // where a fresh pool would almost surely repeat some.
  std::ranges::copy(BingoDataMannager::CreateNumbersForRange(1, 16, 5, false), std::back_inserter(drawn));
  EXPECT_TRUE(drawn.size() == 15 && AllDifferent(drawn));
}

/// A room that only draws balls, with cards of bare cells, so that thousands of cards are quickly made.
class CardNumbers : public testing::Test {
 protected:
  struct Caller : ReziBingoGameUICtrl {
    void InitGameUi() override {}
    using ReziBingoGameUICtrl::CreateSystemCallNumbers;
  };

  template <class CardClass>
  static Card NewCard(int target) {
    static const Element kBareCard = Element::Parse(R"(
      <Object><Object name="Grid"><Object name="GirdItem" active="false">
        <Object name="Text"><Text/></Object><Object name="TypeIcon"><Image/></Object>
        <Object name="Selectd"/><Object name="Missed"/><Object name="NumberTip"/>
      </Object></Object></Object>)",
                                                    "card");
    const Card card = InstantiateTemplate(kBareCard, nullptr)->Add<CardClass>();
    // The target has to be set before the frames run, since the card chooses its numbers by it.
    card->targetBingoCount = target;
    StepFrames();
    return card;
  }

  void SetUp() override {
    AccountDataManager::Init("tester");
    caller = Object::Create("Room")->Add<Caller>();
    caller->SetEnabled(false);
  }

  Ref<Caller> caller;
};

TEST_F(CardNumbers, ACardWinsFromTheCalledBallsExactlyWhenPlannedTo) {
  for (int i = 0; i < 2000; ++i) {
    caller->CreateSystemCallNumbers();
    const Card card = NewCard<ClassBingo13WayBingoPanleCtrl>(i % 2);
    ASSERT_TRUE(AllDifferent(card->panelNumber()));
    for (const Cell& node : card->cells()) ASSERT_EQ(ColumnOfNumber(node->number), node->hori);

    BingoShape shape = StandardShape(card->panelNumber());
    shape.SetShapeState(caller->systemCallNumber());
    // A losing card is marked with the centre as well, while a winning one must win from the
    // called balls alone.
    if (card->targetBingoCount == 0) shape.SetShapeState(2, 2, true);  // Not even the free centre may help it.
    ASSERT_EQ(!shape.GetShapeBingo().empty(), card->targetBingoCount == 1) << "card " << i;
    card->object()->Destroy();
  }
}

TEST_F(CardNumbers, AWinningCardPutsNoCalledNumberOnACellKeyedUncalled) {
  const Card card = NewCard<BingoPanelCtrl>(1);
  // The cells with vert 0 are those at indexes 0, 5, 10, 15 and 20, one in each column, which the
  // loop below steps through.
  for (const Cell& node : card->cells()) node->keyNodeState = node->vert == 0 ? KeyState::Uncalled : KeyState::Free;
  for (int i = 0; i < 200; ++i) {
    const auto numbers = BingoPanelNumberCreater(card).CreateHaveBingoPanelNumbers(caller->systemCallNumber(), 0);
    for (int index = 0; index < 25; index += 5)
      ASSERT_FALSE(CommonTools::Contains(caller->systemCallNumber(), numbers[index]));
  }
}

}  // namespace
