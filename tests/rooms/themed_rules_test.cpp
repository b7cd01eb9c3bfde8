/*
 * Plays rounds in the themed rooms and checks each theme's way to win together with what the
 * player sees. Tests open a level, daub cells of the first card directly and step the clock where
 * an effect or a chain needs time. Cells are named by two digits, column then row, and row 0 is
 * the bottom, so "22" is the free centre and "14" is at the top of column 1.
 */
#include <fmt/core.h>

#include "rooms/themed/bubble_theme.h"
#include "rooms/themed/frog_theme.h"
#include "rooms/themed/sweep_theme.h"
#include "support/journeys/round_journey.h"
#include "support/look.h"

namespace {

// Passed to the game as level numbers, so the order matters: kIce is 2 and kNineItems is 11.
enum Level { kSideways = 1, kIce, kDiamonds, kFrog, kBubbles, kPuzzle, kSweep, kSteps, kFlowers, kRescue, kNineItems };

/// One card of a themed level, on which cells are daubed as a power-up would, whatever their numbers.
class ThemedRules : public RoundJourney {
 protected:
  // The target applies to the first card, which is the one the tests daub; the second is planned
  // with 0.
  void Open(Level level, int target = 0) {
    if (card) CloseRoom();
    PlanCards({target, 0});
    OpenRoom(GamePlayType::SpecilBingo, level, 2);
    AwaitFirstBall();
    card = room().cards()[0].As<ThemedCard>();
  }
  void Daub(const Cell& node) { card->onSelectNumber(card, node, SelectType::PowerUp); }
  /// Cells written as their column and their row: "00 01 11".
  void Daub(std::string_view cells) {
    for (const std::string_view name : SplitList(cells, ' ')) Daub(At(name));
  }
  Cell At(std::string_view name) const { return card->gird()->GetNode(name[0] - '0', name[1] - '0'); }
  Cells ItemCells() const {
    return card->CellsWhere([](const BingoGirdNode& node) { return node.specilType != 0; });
  }
  bool Won() const { return card->panelState == BingoPanelState::GameOver; }

  Ref<ThemedCard> card;
};

TEST_F(ThemedRules, AChainWinsOnlyByTheStepsOfItsTheme) {
  // Climbs to row 3, drops to row 1 and climbs again to the top. The frog may take such a way, but
  // on the ice it does not win.
  constexpr const char* kUpDownUp = "00 01 02 03 13 23 22 21 31 41 42 43 44";
  // The ice chain wins from bottom to top without going down, and neither the diagonal nor the
  // level row counts. Sideways, the first chain passes the free centre from 12 to 32 and wins,
  // while the second has to turn back from 32 to 12 and does not.
  const std::tuple<Level, const char*, bool> cases[] = {{kIce, "10 11 21 22 23 33 34", true},
                                                        {kIce, "00 11 22 33 44", false},
                                                        {kIce, "02 12 22 32 42", false},
                                                        {kIce, kUpDownUp, false},
                                                        {kFrog, kUpDownUp, true},
                                                        {kFrog, "40 10 11 12 13 14", false},
                                                        {kSideways, "04 14 13 12 32 31 41", true},
                                                        {kSideways, "00 10 20 30 31 32 12 13 14 24 34 44", false}};
  for (const auto& [level, cells, wins] : cases) {
    Open(level);
    // Back-links left over from before, in a ring, must not keep a search from ending.
    const Cells& all = card->cells();
    // Points each cell at the next and the last at the first, so a search that followed old links
    // would go round without end.
    for (size_t i = 0; i < all.size(); ++i) all[i]->parent = all[(i + 1) % all.size()];
    Daub(cells);
    EXPECT_EQ(Won(), wins) << "level " << level << ": " << cells;
    EXPECT_EQ(IsShown("ConectTip"), wins && level != kFrog);
  }
}

TEST_F(ThemedRules, TheFrogHopsToTheHighestRowInReach) {
  Open(kFrog);
  // The way is 10, 11, 21 and then the free centre, whose row is the third of five, hence "3/5".
  Daub("10 11 21");
  Step(2.5);
  EXPECT_TRUE(card.As<QingWaWangziPanelCtrl>()->qingwaPos == At("22"));
  EXPECT_LT(glm::distance(card->Child("Qingwa")->Position(), At("22")->pos()), 0.1f);
  EXPECT_EQ(TextOf("Card1/Progress/Tip"), "3/5");
}

TEST_F(ThemedRules, ACollectedItemCountsOnceAndTheLastOneWins) {
  for (const auto& [level, count] : {std::pair{kPuzzle, 6}, {kDiamonds, 5}, {kNineItems, 9}, {kRescue, 4}}) {
    Open(level, 1);
    Cells items = ItemCells();
    ASSERT_EQ(std::ssize(items), count);
    std::ranges::sort(items, {}, [](const Cell& node) { return node->specilType; });
    for (const Cell& node : items) {
      // Asked before each daub, so no item may win before the last one has been daubed.
      EXPECT_FALSE(node->IsSelected() || Won()) << "level " << level;
      // Only the nine-item level may put one of its items on the centre.
      EXPECT_TRUE(level == kNineItems || node != card->Centre()) << "level " << level;
      Daub(node);
      Daub(node);
    }
    Step(3);
    EXPECT_EQ(card->bingoCount(), 1) << "level " << level;
    // These wins come from the items, so the card must not credit them to a power-up.
    EXPECT_FALSE(IsShown("Card1/BingoEffect/PowerWin")) << "level " << level;
  }
}

TEST_F(ThemedRules, AFoundPieceShowsThePartOfThePictureThatItLights) {
  Open(kPuzzle, 1);
  const std::vector<Ref<Object>> slots = card->Child("Plazz/MapList")->Children();
  std::vector<bool> lit(slots.size());
  for (const Cell& node : ItemCells()) {
    Daub(node);
    Step(2.1);
    // Looks for the slot that is lit now but was not before, skipping those noted for earlier
    // pieces.
    size_t slot = 0;
    while (slot < slots.size() && (lit[slot] || !slots[slot]->ActiveSelf())) ++slot;
    ASSERT_LT(slot, slots.size()) << "no slot lit for " << node->number;
    lit[slot] = true;
    EXPECT_THAT(PicturesIn(node->Child("Map")), testing::Contains(PicturesIn(slots[slot]).front()))
        << "the piece found at " << node->number << " lit slot " << slot;
  }
}

TEST_F(ThemedRules, TheFinishedPictureGrowsClearOfTheLetters) {
  Open(kPuzzle, 1);
  for (const Cell& node : ItemCells()) Daub(node);
  ASSERT_TRUE(Won());
  const Ref<Object> picture = card->Child("Plazz");
  const float start = picture->localScale.x;
  float grown = start;
  for (double shown = 0; shown < 5; shown += 1.0 / 30) {
    driver().RunFrames();
    grown = std::max(grown, picture->localScale.x);
    // Checked on each frame, since the picture could touch a letter midway and be clear again at
    // the end.
    for (const Ref<Object>& letter : card->Child("Header")->Children()) {
      ASSERT_TRUE(picture->WorldRect().Intersection(letter->WorldRect()).Empty()) << letter->name << " at " << shown;
    }
  }
  // A picture that stayed small would pass the overlap check without proving anything.
  EXPECT_GT(grown, start * 1.2f) << "the picture no longer grows";
}

TEST_F(ThemedRules, AFoundCharacterSpeaksUnderItsPictureClearOfTheLettersAndTheNumbers) {
  Open(kRescue);
  const Rect letters = card->Child("Header")->WorldRect();
  for (const std::string_view speaker : {"14", "33", "40"}) {
    const Cell node = At(speaker);
    // The mark is set by hand, so that cells at the top, in the middle and at the bottom can be
    // made to speak.
    node->specilType = 1;
    Daub(node);
    Step(1);
    const Ref<Object> box = card->Child("TempObjParent")->Children().back();
    const Rect strip = box->Child("Message")->WorldRect();
    EXPECT_TRUE(strip.Intersection(letters).Empty()) << speaker;
    // The daub's points rise from the middle of the cell.
    EXPECT_LT(strip.max.y, node->pos().y) << speaker;
    // An intersection equal to the strip means that the strip lies wholly within the card.
    EXPECT_TRUE(strip.Intersection(card->object()->WorldRect()) == strip) << speaker;
    for (const Cell& other : card->cells()) {
      // The speaker's own number and numbers already hidden may be covered.
      if (other == node || !other->text->object()->ActiveInHierarchy()) continue;
      EXPECT_TRUE(strip.Intersection(InkOf(*other->text)).Empty()) << speaker << " covers " << other->number;
    }
  }
}

TEST_F(ThemedRules, ABingoPowerUpIsMarkedWhileItWaitsAndWinsOnItsOwnCell) {
  for (const Level level : {kDiamonds, kRescue, kNineItems}) {
    Open(level);
    const Cell node = At("31");
    card->UseTools(ItemType::Bingo, node, false);
    EXPECT_TRUE(node->Child("BingoStamp")->ActiveSelf()) << "level " << level;
    // The stamp's ribbon letters it, so the faint picture under it must not carry its own lettering too.
    EXPECT_THAT(PicturesIn(node->Child("TypeIcon")), testing::ElementsAre(testing::EndsWith("_plain")))
        << "level " << level;
    Daub(node);
    EXPECT_TRUE(Won()) << "level " << level;
    // Winning exchanges the waiting stamp for the gold mark on the same cell.
    EXPECT_FALSE(node->Child("BingoStamp")->ActiveSelf()) << "level " << level;
    EXPECT_TRUE(node->Child("Bingo")->ActiveSelf()) << "level " << level;
    Step(3);
    EXPECT_TRUE(node->Child("Bingo")->ActiveSelf()) << "level " << level << ": the room's own look took it away";
  }
}

TEST_F(ThemedRules, APowerUpsWinSaysSoOverTheGoalAndLeavesItsCellInView) {
  // The middle row and the one above it are where the celebration's balls would rest.
  for (const Level level : {kDiamonds, kPuzzle, kRescue}) {
    for (const char* cell : {"12", "33"}) {
      Open(level);
      const Cell node = At(cell);
      card->UseTools(ItemType::Bingo, node, false);
      Daub(node);
      Step(4.5);
      ASSERT_TRUE(IsShown("Card1/BingoEffect/Letters")) << "level " << level;
      // The counterpart of the item wins, where this text has to stay away.
      EXPECT_THAT(TextOf("Card1/BingoEffect/PowerWin"), testing::HasSubstr("BINGO power-up")) << "level " << level;
      const Rect shown = node->nodeObj()->WorldRect();
      for (const Ref<Object>& ball : card->Child("BingoEffect/Letters")->Children())
        EXPECT_TRUE(ball->WorldRect().Intersection(shown).Empty()) << "level " << level << ": " << cell;
    }
  }
}

TEST_F(ThemedRules, BarsCountEachCellOnceWithOneForTheFreeCentre) {
  Open(kSteps);
  // Thirteen different cells and the free centre make 14. The repeated 00 adds nothing.
  Daub("00 00 01 02 03 04 10 11 12 13 14 20 21 23");
  EXPECT_EQ(TextOf("Card1/Progress/Tip"), "14/15");
  // Two more cells pass the goal of 15, and the card still counts a single bingo.
  Daub("24 30");
  EXPECT_EQ(card->bingoCount(), 1);

  Open(kFlowers);
  // Starts at 1 for the free centre, whose own mark is skipped below. Other cells add their type
  // as a number of flowers, once each despite the second daub.
  int flowers = 1;
  for (const Cell& node : ItemCells()) {
    if (node != card->Centre()) flowers += node->specilType;
    Daub(node);
    Daub(node);
  }
  EXPECT_EQ(TextOf("Card1/Progress/Tip"), fmt::format("{}/30", flowers));
}

TEST_F(ThemedRules, ABubblePopsAtItsSecondHurtAndHurtsNobodyItself) {
  Open(kBubbles);
  // The repeated daub hurts 01 only once, so it turns red and does not pop yet.
  Daub("00 00");
  Step(1.1);
  EXPECT_TRUE(At("01")->Child("PaoRed")->ActiveSelf());
  Daub("02");
  // The second hurt comes from 02, but the pop takes a moment, so 01 is not selected at once.
  EXPECT_FALSE(At("01")->IsSelected());
  Step(2.2);
  EXPECT_TRUE(At("01")->IsSelected());
  // 11 lies beside 01 and is still blue, so the popped bubble did not hurt it.
  EXPECT_TRUE(At("11")->Child("PaoBlue")->ActiveSelf());
}

TEST_F(ThemedRules, ADaubJustBeforeTheChainsOwnStillHurtsTheNeighboursOnce) {
  Open(kBubbles);
  // 01 and 21 each hurt 11, and 00 hurts 10.
  Daub("01 00 21");  // 11 pops, and the chain will daub it a second later; 10 is red.
  // Daubing 11 by hand gives 10 its second hurt and 12 its first. The chain's later turn at 11
  // must not hurt them again, or 12 would pop.
  Daub("11");
  Step(2.2);
  EXPECT_TRUE(At("10")->IsSelected()) << "10 was not popped by the daub of 11";
  // 20 was hurt once, by 21, so a second hurt from 10 would have popped it.
  EXPECT_FALSE(At("20")->IsSelected()) << "the chain's own daub of 10 hurt its neighbours";
  EXPECT_TRUE(At("12")->Child("PaoRed")->ActiveSelf());
  Daub("11");
  Step(1.1);
  EXPECT_TRUE(At("12")->Child("PaoRed")->ActiveSelf()) << "a second daub of 11 hurt its neighbours again";
}

TEST_F(ThemedRules, ASpecialSweepsItsLineAndAClearedCardCountsOneBingo) {
  // Several cards are dealt, with both targets in turn, to show that the centre is not given a
  // sweeping special.
  for (int round = 0; round < 10; ++round) {
    Open(kSweep, round % 2);
    EXPECT_TRUE(card.As<LiangZhuPanelCtrl>()->SweptBy(card->Centre()).empty());
  }
  Open(kSweep, 1);
  const auto sweeper = card.As<LiangZhuPanelCtrl>();
  // An empty sweep marks an ordinary cell, so the first cell with a sweep is a special.
  const Cell special =
      *std::ranges::find_if(card->cells(), [&](const Cell& node) { return !sweeper->SweptBy(node).empty(); });
  Daub(special);
  for (const Cell& node : sweeper->SweptBy(special)) EXPECT_TRUE(node->IsSelected());
  for (const Cell& node : card->GetNodesBySelectState(ItemState::UnSelected)) Daub(node);
  Step(2.1);
  // A cleared card contains many full lines, yet counts as one bingo.
  EXPECT_EQ(card->bingoCount(), 1);
  EXPECT_TRUE(card->panelDontUseNumbers().empty());
}

}  // namespace
