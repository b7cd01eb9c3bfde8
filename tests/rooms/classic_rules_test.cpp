/*
 * Plays rounds in the classic rooms and checks what wins, what is paid and what stays visible. A
 * test opens a level with planned targets, daubs chosen cells directly instead of waiting for
 * their numbers, steps the clock through the effects and then reads the card, the scene or the
 * stored account values. Cells are numbered column by column, five to a column, so cell 7 is in
 * column 1 and row 2, and 12 is the centre. The fixture keeps the first card of the room opened
 * last.
 */
#include <fmt/core.h>

#include "bingo/navigation.h"
#include "core/catalogues/data_keys.h"
#include "core/json.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "engine/widgets/graphic.h"
#include "rooms/classic/variants/couple_room.h"
#include "rooms/classic/variants/gift_room.h"
#include "rooms/classic/variants/letter_room.h"
#include "rooms/classic/variants/plane_room.h"
#include "support/journeys/results_journey.h"

using namespace BingoDataMannager;

namespace {

// The values are passed to the game as level numbers, so their order matters: kThirteenWays is 1,
// kPlane is 8 and kShapes is 9.
enum Level { kThirteenWays = 1, kCouple, kGifts, kSun, kLetters, kVShapes, kBlocks, kPlane, kShapes };

/// A classic level, on whose first card cells are daubed as a power-up would, whatever their numbers.
class ClassicRules : public ResultsJourney {
 protected:
  // Opens a room with one card for each target, so {0} gives a single card and the default gives
  // two. A test may call it repeatedly, because a card kept from an earlier call makes it close
  // that room first.
  void Open(Level level, const std::vector<int>& targets = {0, 0}) {
    if (card) CloseRoom();
    PlanCards(targets);
    OpenRoom(GamePlayType::ClassBingo, level, static_cast<int>(targets.size()));
    AwaitFirstBall();
    Step(0.2);
    card = room().cards()[0];
  }
  // Each cell is handed to its own panel, so the same helper serves any card and also the plane
  // room's strip. A cell listed twice is daubed twice, which tests use to show that a repeat
  // counts for nothing.
  static void Daub(const Cells& nodes) {
    for (const Cell& node : nodes) node->panle->onSelectNumber(node->panle, node, SelectType::PowerUp);
  }
  void DaubAt(const std::vector<int>& indices) const { Daub(card->CellsAt(indices)); }
  Cells OfType(int type) const {
    return card->CellsWhere([=](const BingoGirdNode& node) { return node.specilType == type; });
  }
  bool HasEnded() const { return card->panelState == BingoPanelState::GameOver; }
  /// How much of the middle of a cell, as drawn now, is covered by something other than its cream tile.
  double CoveredShare(const Cell& node) {
    // Drawn anew at each call, so the share belongs to the current moment of an animation.
    const Bitmap& screen = driver().Draw();
    const Rect cell = node->nodeObj()->WorldRect();
    const Affine toScreen = Scene::Get().WorldToScreen();
    int covered = 0, points = 0;
    // Samples a grid over the middle of the cell, from 20 to 80 percent of each side, which leaves
    // out the borders. Points are counted as they are taken, so rounding in the float steps cannot
    // distort the share.
    for (float u = 0.2f; u <= 0.8f; u += 0.05f) {
      for (float v = 0.2f; v <= 0.8f; v += 0.05f, ++points) {
        const Vec2 pixel = toScreen * (cell.min + cell.Size() * Vec2{u, v});
        const Pixel colour = screen.Row(static_cast<int>(pixel.y))[static_cast<int>(pixel.x)];
        const int red = colour >> 16 & 255, blue = colour & 255;
        // Either channel is enough: a gold of red 255 and blue 60 passes the red test but is
        // caught by the blue one.
        covered += red < 200 || blue < 170;  // Cream and white are light in both.
      }
    }
    return static_cast<double>(covered) / points;
  }

  /// What of a card's effect, once it has played, lies over any of the cells; its shade, the card's seal, does not.
  static std::vector<std::string> OverCells(const Ref<Object>& effect, const Cells& cells) {
    std::vector<std::string> over;
    for (const Ref<Object>& part : ActiveObjectsIn(effect)) {
      // Objects without a graphic only group others and cover nothing themselves.
      if (part->name == "Shade" || !part->TryGet<Graphic>()) continue;
      for (const Cell& node : cells) {
        if (!part->WorldRect().Intersection(node->nodeObj()->WorldRect()).Empty()) {
          over.push_back(fmt::format("{} over cell {}", part->name, node->index));
        }
      }
    }
    return over;
  }

  Card card;
};

TEST_F(ClassicRules, EachPatternRoomCountsItsOwnShapes) {
  // None of these lists names the centre, which counts as daubed already: the row is complete
  // without 12, and 4, 8, 18 and 24 make a V through it. The block fills columns 3 and 4 in rows 0
  // and 1.
  const std::vector<int> row{2, 7, 17, 22}, v{4, 8, 24, 18}, block{20, 21, 15, 16};
  const std::tuple<Level, std::vector<int>, int> cases[] = {
      {kVShapes, row, 1},  {kVShapes, v, 1},    {kVShapes, block, 0}, {kBlocks, row, 1},
      {kBlocks, v, 0},     {kBlocks, block, 1}, {kShapes, row, 0},    {kShapes, v, 1},
      {kShapes, block, 1}, {kCouple, row, 0},   {kLetters, row, 0},   {kGifts, row, 0}};
  for (const auto& [level, cells, bingos] : cases) {
    Open(level);
    DaubAt(cells);
    EXPECT_EQ(card->bingoCount(), bingos) << "level " << level << ", from cell " << cells[0];
    // A bingo ends the card in these rooms except in kShapes, where play goes on after the first.
    EXPECT_EQ(HasEnded(), bingos > 0 && level != kShapes);
  }
}

TEST_F(ClassicRules, AWinningLineTurnsGoldWithoutEverShowingABareCell) {
  Open(kThirteenWays);
  const Cells row = card->CellsAt(std::array{2, 7, 12, 17, 22});
  Daub(row);
  ASSERT_TRUE(HasEnded());
  // From the daub until well after the gold marks have come, across the moment when the daub marks make way for them.
  constexpr int kFrames = 90;
  for (int frame = 0; frame < kFrames; ++frame) {
    driver().RunFrames();
    // Checked on each frame, because a gap of a single frame between the old mark going and the
    // gold one coming would show a bare tile.
    for (const Cell& node : row) ASSERT_GT(CoveredShare(node), 0.3) << "frame " << frame << ", cell " << node->index;
  }
  // Proves that the change of marks did happen within the frames watched.
  for (const Cell& node : row) EXPECT_TRUE(node->Child("Bingo")->ActiveSelf());
}

TEST_F(ClassicRules, AWonLineStaysInViewOnceTheCelebrationIsOver) {
  // The middle row, and a column, which crosses every row that the balls could rest on.
  for (const std::array<int, 5> line : {std::array{2, 7, 12, 17, 22}, std::array{5, 6, 7, 8, 9}}) {
    Open(kThirteenWays);
    const Cells won = card->CellsAt(line);
    Daub(won);
    ASSERT_TRUE(HasEnded());
    Step(8);
    // The balls are measured only while the effect is still up; with the effect hidden, the
    // overlap check below would prove nothing.
    ASSERT_TRUE(card->Child("BingoEffect")->ActiveSelf()) << "the card keeps its seal";
    for (const Cell& node : won) {
      const Rect shown = node->nodeObj()->WorldRect();
      for (const Ref<Object>& ball : card->Child("BingoEffect/Letters")->Children())
        EXPECT_TRUE(ball->WorldRect().Intersection(shown).Empty()) << "cell " << node->index;
    }
  }
}

TEST_F(ClassicRules, TheShapesAndThePlanesStripStayInViewOnceTheirEffectsAreOver) {
  Open(kShapes, {0});
  DaubAt({0, 1, 5, 6, 4, 3, 9, 8, 24, 23, 19, 18});  // Three blocks and two Vs: the card's last effect stays.
  ASSERT_TRUE(HasEnded());
  Step(4);
  // The selected cells are those that made the shapes, so no remaining part of the effect may lie
  // over them.
  EXPECT_THAT(OverCells(card->Child("BingoEffect"), card->GetNodesBySelectState(ItemState::Selected)),
              testing::IsEmpty());

  Open(kPlane);
  // The strip is a panel of its own beside the cards, reached through the room's controller, and
  // it plays its own effect.
  const Ref<ClassBingoFeijiSpecilPanelCtrl> strip =
      ReziBingoGameUICtrl::instance.As<ClassBingoFeiJiGameUICtrl>()->specilPanel;
  Daub(strip->cells());
  Step(4);
  EXPECT_THAT(OverCells(strip->Child("BingoEffect"), strip->cells()), testing::IsEmpty());
}

TEST_F(ClassicRules, APowerUpsWinLeavesItsCellInViewOfTheCelebration) {
  // The middle row and the one above it are where the celebration's balls would rest.
  for (const int index : {7, 16}) {
    Open(kThirteenWays);
    const Cell node = card->CellsAt(std::array{index}).front();
    // The power-up is put on the cell first, and the daub that follows wins with that one cell
    // alone.
    card->UseTools(ItemType::Bingo, node, false);
    Daub({node});
    ASSERT_TRUE(HasEnded()) << index;
    Step(4.5);
    ASSERT_TRUE(IsShown("Card1/BingoEffect/Letters")) << index;
    const Rect shown = node->nodeObj()->WorldRect();
    for (const Ref<Object>& ball : card->Child("BingoEffect/Letters")->Children())
      EXPECT_TRUE(ball->WorldRect().Intersection(shown).Empty()) << "cell " << index;
  }
}

TEST_F(ClassicRules, AShapesCardPlaysOnUntilItsFourthBingoAndIsPaidByTheRates) {
  Open(kShapes, {0});
  DaubAt({0, 1, 5, 6, 4, 3, 9, 8});  // Two blocks, and the V between them.
  EXPECT_EQ(card->bingoCount(), 3);
  EXPECT_TRUE(IsShown("BingoTip/Count3"));
  // Long enough to show that three bingos leave the card in play.
  Step(2);
  EXPECT_FALSE(HasEnded());
  // The count jumps from 3 to 5 without stopping at 4, so the end of the card must not depend on
  // hitting four exactly.
  DaubAt({24, 23, 19, 18});  // A third block and another V at once.
  EXPECT_EQ(card->bingoCount(), 5);
  EXPECT_TRUE(RoundIsOver());
  Step(2);
  EXPECT_TRUE(IsShown("BingoEffect/BingoTip/Tip3")) << "the end of the earlier effect must not take it away";
  // Worked out before the results are shown, since they add the round's winnings to the balance.
  // Five bingos pay the top rate, 20 times the bet for one card.
  const int64_t expected =
      PlayerGlobalData::PlayerDiamonCount() + PlayerGlobalData::getDiamonForNowBureau + 20 * perCardBet();
  SitThroughResults();
  EXPECT_EQ(PlayerGlobalData::PlayerDiamonCount(), expected);
}

TEST_F(ClassicRules, TheSunSettlesTheFullestCardAsItWasPlanned) {
  // Only the third card is planned to win, so the details at the end must read 0, 0, 1.
  Open(kSun, {0, 0, 1});
  const std::vector<Card> cards = room().cards();
  // One extra daub makes the third card the fullest, so the first sun has to choose it.
  Daub({cards[2]->cells()[0]});
  const auto sendSun = [&] {
    TapWhenReady("Specil/Sun/Sun");
    Step(1.1);
  };
  sendSun();
  EXPECT_EQ(room().GetBingoPanelCtrlsByState(BingoPanelState::GameOver), std::vector{cards[2]});
  sendSun();  // A tie goes to the earlier card.
  // Cards one and two are equally full. The sun takes the first, which leaves only the second
  // playing.
  EXPECT_EQ(room().GetBingoPanelCtrlsByState(BingoPanelState::Playing), std::vector{cards[1]});
  sendSun();
  Until("GameOverTip");
  EXPECT_TRUE(IsShown("Card1/SunEffect/Bomb"));
  EXPECT_THAT(bingoGetDeatail, testing::ElementsAre(0, 0, 1));
}

TEST_F(ClassicRules, TheSunAddsNoBingoToACardThatWonMeanwhileAndSetsAtTheTwentyFourthBall) {
  SetSystemyCallNumberSpeedLevel(5);
  Open(kSun, {1, 0});
  Tap("Specil/Sun/Sun");
  // Completes the middle row while the sun is on its way. The count must still be 1 later, so the
  // sun's arrival adds nothing.
  DaubAt({2, 7, 17, 22});
  while (room().showedNumbers().size() < 23) Step(0.5);
  EXPECT_EQ(card->bingoCount(), 1);
  // With 23 balls out the sun is still offered; the three seconds that follow let the next ball
  // come and take it away.
  EXPECT_TRUE(IsShown("Specil/Sun/Sun"));
  Step(3);
  EXPECT_FALSE(IsShown("Specil/Sun/Sun"));
}

TEST_F(ClassicRules, GiftsFallThroughDaubedCellsAndTwoOnTheFloorWinOnce) {
  Open(kGifts);
  const Ref<ClassBingoGiftPanleCtrl> gifts = card.As<ClassBingoGiftPanleCtrl>();
  // Daubing 4 twice yields one gift. It drops to 3 and rests there, because 2 below it is not
  // daubed yet.
  DaubAt({4, 4, 3, 1, 0});
  EXPECT_EQ(OfType(1), card->CellsAt(std::array{3}));
  EXPECT_EQ(gifts->nowGiftCount, 1);
  // With 2 daubed the first gift falls through to 0, the floor. The one from 14 passes 13 and the
  // free centre to reach 11, 19 holds its own, and 24 gets none.
  DaubAt({2, 14, 19, 24, 13, 11});
  EXPECT_EQ(OfType(1), card->CellsAt(std::array{0, 11, 19}));
  EXPECT_FALSE(HasEnded());
  // Daubing 10 brings the gift in 11 to the floor as the second one there, which wins. The
  // repeated 10 and the extra 5 must not add another bingo.
  DaubAt({10, 10, 5});
  EXPECT_EQ(card->bingoCount(), 1);

  // Taken before the reward is given, so that the label can be compared with the coins really
  // added.
  const int coins = PlayerGlobalData::getCoinForNowBureau;
  Until("GiftEffct/Rewards");
  EXPECT_EQ(TextOf("GiftEffct/Rewards/#1/Count"), fmt::format("+{}", PlayerGlobalData::getCoinForNowBureau - coins));
  Until("Card1/BingoEffect");
}

TEST_F(ClassicRules, AGiftPaysOneOfThreeRewards) {
  Open(kGifts);
  using Pay = std::array<int, 5>;
  const auto totals = [] {
    return Pay{PlayerGlobalData::getCoinForNowBureau, PlayerGlobalData::getDiamonForNowBureau,
               PlayerGlobalData::getXpForNowBureau, getMapForNowBureau, playerNowkeyCount()};
  };
  const auto drawMany = [&] {
    // A set merges equal rewards, so sixty draws shrink to the different kinds seen. The number of
    // draws makes it very unlikely that one of the three kinds is missed.
    std::set<Pay> seen;
    for (int draw = 0; draw < 60; ++draw) {
      Pay pay = totals();
      ReziBingoGameUICtrl::instance.As<ClassBingoGiftGameMainCtrl>()->DoReward();
      // Replaces the totals from before the draw with the differences after it: coins going from
      // 500 to 700 leave 200 in the first place.
      std::ranges::transform(totals(), pay, pay.begin(), std::minus());
      seen.insert(pay);
    }
    return seen;
  };
  const int xp = LevelRules().toolXp;
  EXPECT_EQ(drawMany(), (std::set<Pay>{{100, 0, xp, 1, 0}, {200, 15, 0, 0, 0}, {300, 20, 0, 0, 1}}));
  // With the map already rewarded, the 100-coin prize gives 10 diamonds in place of a map piece.
  // Sets are ordered and this prize has the fewest coins, so it comes first.
  PlazzRecoder::GetNowRecoder(GamePlayType::ClassBingo, kGifts, 0, LevelRules().mapTotalCount)->isReward = true;
  EXPECT_EQ(*drawMany().begin(), (Pay{100, 10, xp, 0, 0}));
}

TEST_F(ClassicRules, ACoupleWinsWithFiveStepsEachAndACellCountsOnce) {
  Open(kCouple, {1, 0});
  const Ref<ClassMovePanleCtrl> couple = card.As<ClassMovePanleCtrl>();
  const Cells men = OfType(CoupleBars::kMan), women = OfType(CoupleBars::kWoman);
  Daub(women);
  // Six daubs fall on four different cells, so the men's count is 4 and the card still lacks one
  // step.
  Daub({men[0], men[0], men[1], men[2], men[3], men[3]});
  EXPECT_EQ(couple->nowManCount, 4);
  EXPECT_FALSE(HasEnded());
  // The fifth man completes the couple. The repeat and a cell without a mark follow, and the count
  // must stay at one bingo.
  Daub({men[4], men[4], OfType(0)[0]});
  EXPECT_EQ(card->bingoCount(), 1);
  Until("Card1/ProgressCtrl/Heart", 2);
}

TEST_F(ClassicRules, ThePartnersPictureShowsOnEveryCardAndInTheNextRound) {
  // Looks the card up in the current room at each call, so it also works after another room has
  // been opened.
  const auto partnerOn = [](int index) {
    return room().cards()[index]->Get<Image>("ProgressCtrl/WoMan/PicProgress/Handle Slide Area/HeadPic/Pic")->sprite;
  };
  Open(kCouple);
  // The second card is watched while the picture is changed on the first, to show that the choice
  // reaches both.
  const SpriteRef before = partnerOn(1);
  const std::string own = PlayerGlobalData::playerUseHeadPicIndex();
  Tap("Card1/ProgressCtrl/WoMan/PicProgress/Handle Slide Area/HeadPic/Back");
  TapWhenReady("HeadPicList/Viewport/Content/#6");
  Step(1);
  const SpriteRef chosen = partnerOn(1);
  EXPECT_NE(chosen, before);
  // The partner's picture is stored apart from the player's own, which has to stay as it was.
  EXPECT_EQ(PlayerGlobalData::playerUseHeadPicIndex(), own);
  Open(kCouple);
  EXPECT_EQ(partnerOn(0), chosen);

  // A stored name that matches no picture leaves the partner without a sprite, and the room still
  // opens.
  AccountDataManager::SetString(SampleDataKey::ClassBingo2OtherHeadPicIndex, "no such picture");
  Open(kCouple);
  EXPECT_FALSE(partnerOn(0));
}

TEST_F(ClassicRules, ALetterFliesWhenBothHalvesAreDaubedAndFiveWin) {
  using LetterPieces::MarkOf;
  Open(kLetters, {1, 0});
  for (int letter = 0; letter < LetterPieces::kLetterCount; ++letter) {
    const Cell first = OfType(MarkOf(letter, 0)).at(0), second = OfType(MarkOf(letter, 1)).at(0);
    const Ref<Object> entry = card.As<ClassPlazzPanleCtrl>()->GetProgress(letter);
    // One half daubed twice must not pass for both halves.
    Daub({second, second});
    Step(1.7);
    // The second half is drawn the way that it lies from the first.
    const Vec2 up = second->Child("Alphabet")->LocalToWorld().yAxis;
    // The dot product is near 1 when the directions agree, about 0 after a quarter turn and
    // negative when the piece is upside down.
    EXPECT_GT(glm::dot(up, glm::normalize(Vec2{second->pos() - first->pos()})), 0.99f);
    EXPECT_FALSE(entry->ActiveSelf() || HasEnded());
    Daub({first, first});
    Step(1.7);
    EXPECT_TRUE(entry->ActiveSelf());
    EXPECT_FALSE(first->Child("Alphabet")->ActiveSelf());
    // Neither number nor mark nor piece is left, but the cells must not look untouched.
    EXPECT_GT(CoveredShare(first), 0.3);
    EXPECT_GT(CoveredShare(second), 0.3);
  }
  EXPECT_EQ(card->bingoCount(), 1);
}

TEST_F(ClassicRules, LettersThatFindNoRoomAreAllLaidOutAgain) {
  using LetterPieces::MarkOf;
  Open(kLetters, {1, 0});
  // The first try has only the left column, which holds two letters.
  for (const Cell& node : card->cells()) node->specilType = node->hori == 0 ? 0 : MarkOf(0, 0);
  card.As<ClassPlazzPanleCtrl>()->CretaeAlphabetShapes(2 * LetterPieces::kLetterCount);
  for (int letter = 0; letter < LetterPieces::kLetterCount; ++letter) {
    // Exactly one cell for each half shows that the failed try left none of its marks behind.
    for (const int piece : {0, 1}) EXPECT_EQ(OfType(MarkOf(letter, piece)).size(), 1) << letter << "_" << piece;
  }
}

// Fetched from the current controller at each call, because the strip changes with the room.
Ref<ClassBingoFeijiSpecilPanelCtrl> Strip() {
  return ReziBingoGameUICtrl::instance.As<ClassBingoFeiJiGameUICtrl>()->specilPanel;
}
std::string StoredJackpot() { return AccountDataManager::GetString(SampleDataKey::classBingo8JackpotCount); }

TEST_F(ClassicRules, TheJackpotGrowsOnlyInItsRoomAndTheStripNeedsExtraBalls) {
  // A stored text that is not a number must make the jackpot start again from its base.
  AccountDataManager::SetString(SampleDataKey::classBingo8JackpotCount, "lots");
  for (int round = 0; round < 12; ++round) {
    Open(kPlane);
    // The planned balls leave one to four of the strip's cells undaubed, so they cannot fill it by
    // themselves.
    EXPECT_THAT(Strip()->GetSelectMissNodes(room().systemCallNumber()).size(),
                testing::AllOf(testing::Ge(1), testing::Le(4)));
    Step(0.5);
  }
  const std::string stored = StoredJackpot();
  EXPECT_EQ(TextOf("Specil/Count"), PlayerGlobalData::GetMonoyString(std::stoll(stored)));
  // Twelve rounds may add between 24 and 48 in all, an average of 2 to 4 for each round.
  EXPECT_NEAR(std::stoll(stored), 2103182 + 12 * 3, 12);
  CloseRoom();
  Step(1);
  EXPECT_EQ(StoredJackpot(), stored);
}

TEST_F(ClassicRules, TheJackpotTakesAFullStripAndABingoAndIsCapped) {
  for (const auto& [fullStrip, bingo] : {std::pair{true, false}, {false, true}, {true, true}}) {
    // More than a 32-bit integer holds, so paying it uncapped would overflow the coin count.
    AccountDataManager::SetString(SampleDataKey::classBingo8JackpotCount, "9000000000");
    Open(kPlane);
    if (fullStrip) Daub(Strip()->cells());
    if (bingo) DaubAt({2, 7, 17, 22});
    // Clears earlier promises, so that the first item read below belongs to this round.
    AccountDataManager::DeleteKey(SampleDataKey::promisedRewardsKey);
    const int coins = PlayerGlobalData::getCoinForNowBureau;
    room().EndRound(false);
    // The jackpot leaves the store in the same write as the round's coins are owed.
    const Json owed = Json::Parse(AccountDataManager::GetString(SampleDataKey::promisedRewardsKey)).Items().at(0);
    Step(0.5);
    // A round that won no coins pays the level's free coins.
    const int paid = PlayerGlobalData::getCoinForNowBureau;
    // Three outcomes: strip and bingo together add the capped jackpot, otherwise the coins won are
    // paid, and a round with none gets the level's free coins.
    EXPECT_EQ(paid, fullStrip && bingo ? coins + 214748364 : coins == 0 ? LevelRules().freeCoinCount : coins);
    EXPECT_EQ(owed["count"].AsInt(), paid);
    EXPECT_EQ(StoredJackpot().empty(), fullStrip && bingo);
  }
}

TEST_F(ClassicRules, ALevelsOwnBetScreenChargesOnceOnADoubleTap) {
  for (const auto& [level, screen, bought, cards] :
       {std::tuple{kPlane, "PlaneBet", 12, 11}, {kShapes, "ShapesBet", 8, 8}}) {
    ChooseLevel(GamePlayType::ClassBingo, level);
    PlayerGlobalData::SetPlayerDiamonCount(1000);
    OpenBetScreen();
    Tap("CardSelect/#4");
    Tap("StartGame");
    TryCommand("tap StartGame");
    Step(1);
    // The second tap must not charge again. In the plane level twelve cards are paid for, although
    // the room's card list holds eleven.
    EXPECT_EQ(PlayerGlobalData::PlayerDiamonCount(), 1000 - bought * perCardBet());
    EXPECT_EQ(std::ssize(room().cards()), cards);
    EXPECT_FALSE(IsShown(screen));
    EXPECT_FALSE(AccountDataManager::HasKey(SampleDataKey::canPlayMusiceSoundkey));
    CloseRoom();
  }
}

TEST_F(ClassicRules, ALevelsRoundsGoOnToItsOwnBetScreenWhichClosesToTheLobby) {
  struct Case {
    Level level;
    const char* screen;
    /// A part that only the level's own screen has, and its text.
    const char* own;
    const char* text;
  };
  for (const auto& [level, screen, own, text] : {Case{kPlane, "PlaneBet", "CardSelect/#4/Name", "12 Cards"},
                                                 Case{kShapes, "ShapesBet", "RewradList/#3/Bingos", "4"}}) {
    ChooseLevel(GamePlayType::ClassBingo, level);
    OpenResults();
    SitThroughResults();
    Tap("Buttons/Contiune");
    Until(screen);
    Step(1);
    // The bet screen shared by other classic levels must not open in place of the level's own.
    EXPECT_FALSE(IsShown("ClassBingoYaZhu"));
    EXPECT_EQ(TextOf(own), text);
    Tap("content/Close");
    Until("DaTing");
    Step(1);
    EXPECT_FALSE(IsShown(screen));
    GameTypeMannager::instance().CloseDating();
  }
}

TEST_F(ClassicRules, TheShapesBetScreenListsThePrizesByBingos) {
  ChooseLevel(GamePlayType::ClassBingo, kShapes);
  OpenBetScreen();
  Tap("BetPayCard/Add");
  // After one tap on Add the bet is the entry at index 2. The rows multiply it, from once in the
  // first to 20 times in the fourth.
  EXPECT_EQ(TextOf("RewradList/#0/Diamon/Count"), std::to_string(yazhuLevel()[2]));
  EXPECT_EQ(TextOf("RewradList/#3/Diamon/Count"), std::to_string(20 * yazhuLevel()[2]));
  EXPECT_EQ(TextOf("RewradList/#1/Coin/Count"), "540");
  EXPECT_EQ(TextOf("RewradList/#2/Xp/Count"), "288");
  Tap("content/Close");
  Step(1);
  EXPECT_FALSE(IsShown("ShapesBet"));
}

}  // namespace
