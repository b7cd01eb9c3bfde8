/*
 * Opens the results screen on a round's figures and checks what it pays, shows and stores. Most
 * tests set the figures by hand after a reset, sit through the payout and compare the player's
 * balances with the starting ones; one plays real rounds and compares the debts written at their
 * end with what is then paid. The figures of a round live in two sets of globals, while balances,
 * keys and puzzles outlast a round, so a test with several rounds has to reset the former and
 * allow for the latter.
 */
#include <numeric>
#include <set>

#include <fmt/format.h>

#include "bingo/results/summary.h"
#include "core/catalogues/data_keys.h"
#include "core/json.h"
#include "data/account_data.h"
#include "data/history_records.h"
#include "data/player_global_data.h"
#include "engine/widgets/slider.h"
#include "lobby/rewards/promised_rewards.h"
#include "rooms/classic/results_screen.h"
#include "support/journeys/results_journey.h"
#include "ui/ui_manager.h"

using namespace BingoDataMannager;
using Global = PlayerGlobalData;

namespace {

// The sums expected below start from these. kFreeCoins comes on top in the tests that give the
// round no coins, but not in the one that gives it 400.
constexpr int kStartCoins = 10000, kStartDiamonds = 300, kBet = 4, kFreeCoins = 100;

class Results : public ResultsJourney {
 protected:
  /// Gives the player the first pieces of the current level's puzzle.
  static std::shared_ptr<PlazzRecoder> OwnPieces(int count) {
    const auto puzzle =
        PlazzRecoder::GetNowRecoder(currentPlayType, Global::gameNowPlayTypeLevel, 0, LevelRules().mapTotalCount);
    // Every piece is written, owned or not, so pieces left by an earlier round of the same test go
    // too: a count of 5 owns pieces 0 to 4, and 0 empties the puzzle.
    for (int i = 0; i < puzzle->plazzCount(); ++i) puzzle->UpdateLine(i, i < count, false);
    // A puzzle marked as rewarded does not pay again, so the mark is cleared along with the
    // pieces.
    puzzle->isReward = false;
    return puzzle;
  }

  static void NewRound() {
    // The screens close before the figures are cleared, so that no open results screen is left
    // working on a round that has been reset.
    UIManager::instance().CloseAll();
    ResetOnGameStart();
    Global::ResetOnGameStart();
  }

  static std::string DigitShown(const char* image) {
    // The digit is read from the last character of the sprite's name. A hidden image gives an
    // empty string, so joining both images reads 7 as "7" and not "07".
    const Ref<Image> digit = BingoSumaryCtrl::instance->Get<Image>(std::string("content/lvls/") + image);
    return digit->object()->ActiveSelf() ? digit->sprite->name.substr(digit->sprite->name.size() - 1) : "";
  }
};

TEST_F(Results, PowerUpsDoubleAndRefundOnceHoweverOftenTheyWereUsed) {
  using enum ItemType;
  getBingoForNowBureau = 2;
  Global::getCoinForNowBureau = 400;
  Global::getXpForNowBureau = 60;
  // DoubleAllWin comes twice and beside DoubleCoin and DoubleXp, yet 400 coins become 800 and 60
  // experience 120: the doublings do not multiply each other.
  nowBureauUseToolsList = {DoubleAllWin, DoubleCoin, DoubleXp, DoubleAllWin, BackBet, BackBet, BackBet};
  OpenResults();
  SitThroughResults();
  EXPECT_EQ(Global::PlayerCoinCount(), kStartCoins + 800);
  // Two bingos at a bet of 4 are 8 diamonds, doubled to 16; the three BackBets return the bet of 4
  // once, which makes the 20 shown in the list.
  EXPECT_EQ(Global::PlayerDiamonCount(), kStartDiamonds + 2 * 2 * kBet + kBet);
  EXPECT_EQ(Global::PlayerXpNumber(), 120);
  EXPECT_EQ(TextOf("ItemList/diamond/Count"), "20");
  EXPECT_EQ(TextOf("TopBar/Coin/Count"), "10,800");
}

TEST_F(Results, ShowTheTotalInTwoDigitsAtMost) {
  for (const auto& [total, shown] : std::map<int, std::string>{{0, "0"}, {7, "7"}, {40, "40"}, {104, "99"}}) {
    NewRound();
    getBingoForNowBureau = total;
    OpenResults();
    EXPECT_EQ(DigitShown("Image_lvl") + DigitShown("Image_lvl2"), shown);
  }
}

TEST_F(Results, ALevelNeedsBothExperienceAndRounds) {
  Global::SetPlayerCurrentLevel(2);
  for (const int rounds : {1, 2}) {
    NewRound();
    // With 1 the player stays on level 2 in spite of the experience, and with 2 goes up to 3, so
    // the level expected is rounds + 1 both times. Going up sets the count back to 0.
    SetPlayerLevelUpNeedPlayGameTimes(rounds);
    Global::getXpForNowBureau = 500;
    OpenResults();
    SitThroughResults();
    EXPECT_EQ(Global::PlayerCurrentLevel(), rounds + 1);
  }
  EXPECT_EQ(playerLevelUpNeedPlayGameTimes(), 0);
  EXPECT_EQ(TextOf("NowLevel/level"), "LV3");
  EXPECT_EQ(TextOf("PlayerLevel/PlayerLevel"), "LV.3");
}

TEST_F(Results, TheWaysOutPassTheNoticeOfANewLevel) {
  struct Way {
    const char *button, *answer, *destination;
  };
  // Once the notice is up, its answer decides where the player goes, whichever button brought it:
  // Resume leads to the bet screen and Lobby to the lobby. A null answer stands for a round
  // without the notice.
  for (const Way& way : {Way{"Contiune", "Resume", "ClassBingoYaZhu"}, Way{"Contiune", "Lobby", "DaTing"},
                         Way{"Lobby", "Resume", "ClassBingoYaZhu"}, Way{"Lobby", nullptr, "DaTing"}}) {
    NewRound();
    // This stored value is what makes the notice appear, so it is set before the results open.
    if (way.answer) AccountDataManager::SetInt(SampleDataKey::HaveClassBingoOpenNewBigLevel, 2);
    OpenResults();
    SitThroughResults();
    Tap(std::string("ClassBingoSummary/content/Buttons/") + way.button);
    if (way.answer) TapWhenReady(std::string("TipHaveBigLeveoOpen/Content/") + way.answer);
    Until(way.destination);
    Step(3);
    EXPECT_FALSE(IsShown("ClassBingoSummary"));
  }
}

TEST_F(Results, TheTopLevelHasAFullBar) {
  // No level can follow the largest int, and adding one to it would overflow.
  Global::SetPlayerCurrentLevel(std::numeric_limits<int>::max());
  Global::getXpForNowBureau = 500;
  OpenResults();
  SitThroughResults();
  EXPECT_EQ(BingoSumaryCtrl::instance->Get<Slider>("content/Level/Progress")->Value(), 1);
}

TEST_F(Results, LevelNinePaysEachCardByItsRate) {
  ChooseLevel(GamePlayType::ClassBingo, 9);
  bingoGetDeatail = {0, 1, 4, 6};
  OpenResults();
  SitThroughResults();
  // The four cards got 0, 1, 4 and 6 bingos. The first pays nothing, the second its bet once, and
  // the last two 20 times the bet each, so 6 bingos pay no more than 4.
  EXPECT_EQ(Global::PlayerDiamonCount(), kStartDiamonds + perCardBet() * (1 + 20 + 20));
}

/// What the player's store owes, by kind and amount.
std::multiset<std::pair<std::string, int>> Owed() {
  // A multiset keeps equal entries apart, so a debt written twice would not pass for one, and the
  // order in the store does not matter.
  std::multiset<std::pair<std::string, int>> owed;
  for (const Json& entry : Json::Parse(AccountDataManager::GetString(SampleDataKey::promisedRewardsKey)).Items()) {
    owed.emplace(entry["type"].Text(), entry["count"].AsInt());
  }
  return owed;
}

TEST_F(Results, ARoundsEndOwesWhatItsResultsThenPayOnce) {
  using enum GamePlayType;
  // The first classic room; those of the gifts, the sun and the plane's jackpot, which add to the round before or as
  // it ends; and a themed room.
  for (const auto& [type, level] :
       {std::pair{ClassBingo, 1}, {ClassBingo, 3}, {ClassBingo, 4}, {ClassBingo, 8}, {SpecilBingo, 1}}) {
    NewRound();
    ChooseLevel(type, level);
    // No pieces, so that no puzzle pays diamonds of its own.
    PlazzRecoder::GetNowRecoder(type, level, 0, LevelRules().mapTotalCount)->isReward = true;
    PlanCards({1, 1});
    OpenRoom(type, level, 2);
    PlayByHand();
    FinishRound();
    // The room ends the round once its cards' last effects have played, and the results open a tip later.
    Until("GameOverTip", 10);
    // The figures have to be read between the round's end and the opening of the results, while
    // the debt is written but not yet paid.
    ASSERT_FALSE(BingoSumaryCtrl::instance) << "the results have opened already";
    const int coins = Global::getCoinForNowBureau, diamonds = Global::getDiamonForNowBureau;
    EXPECT_GT(coins, 0);
    std::multiset<std::pair<std::string, int>> figures{{ToString(ItemType::Coin), coins}};
    // Diamonds and experience are expected among the debts only above zero; an amount of nothing
    // leaves no entry.
    if (diamonds > 0) figures.emplace(ToString(ItemType::Diamond), diamonds);
    if (Global::getXpForNowBureau > 0) figures.emplace(ToString(ItemType::Xp), Global::getXpForNowBureau);
    EXPECT_EQ(Owed(), figures) << "level " << level;

    // Read after the debt was written and anew for each room, so the differences below are what
    // these results pay, without the gains of earlier rooms.
    const int coinsHeld = Global::PlayerCoinCount(), diamondsHeld = Global::PlayerDiamonCount();
    SitThroughResults();
    EXPECT_EQ(TextOf("ItemList/coin/Count"), std::to_string(coins));
    EXPECT_EQ(Global::PlayerCoinCount() - coinsHeld, coins) << "level " << level;
    EXPECT_EQ(Global::PlayerDiamonCount() - diamondsHeld, diamonds) << "level " << level;
    // A paid debt has to be struck off, or the next PayAll would pay it a second time.
    EXPECT_THAT(Owed(), testing::IsEmpty()) << "level " << level;
  }
}

TEST_F(Results, TheRoundsPiecesAreOwedAtItsEndAndAQuitOnTheBoxQuestionLosesNone) {
  SetPlayerNowkeyCount(3);
  const auto puzzle = OwnPieces(1);
  getMapForNowBureau = 3;
  getBoxForNowBureau = 3;
  OpenResults();
  // Waiting for the button without tapping it leaves the boxes shut and the 3 keys unspent. The
  // puzzle still has its 1 piece, and the round's 3 are held as a debt.
  Until("Box/Open");
  EXPECT_EQ(Owed().count({ToString(ItemType::Map), 3}), 1u) << "the pieces wait for the box question in the debt";
  EXPECT_EQ(puzzle->nowGetPlazzCount(), 1);
  // The player quits here, and the next lobby pays what the results did not.
  UIManager::instance().Close(UITypeDefine::ClassBingoSummaryUI);
  Step(1);
  // PayAll settles the debt without the results screen: 1 piece and the 3 owed make 4.
  PromisedRewards::PayAll();
  EXPECT_EQ(puzzle->nowGetPlazzCount(), 4);
  EXPECT_THAT(Owed(), testing::IsEmpty());

  // Left alone, the boxes' pieces go among those still missing, and the round's own are placed once.
  NewRound();
  OwnPieces(0);
  getMapForNowBureau = 2;
  getBoxForNowBureau = 3;
  OpenResults();
  TapWhenReady("Box/Open");
  SitThroughResults();
  // The round's count of pieces grows by those found in boxes, so whatever exceeds the 2 set above
  // came from them.
  const int fromBoxes = getMapForNowBureau - 2;
  EXPECT_EQ(puzzle->nowGetPlazzCount(), std::min(2 + fromBoxes, puzzle->plazzCount()));
  EXPECT_EQ(TextOf("MapCount/Count"), fmt::format("{}/6", puzzle->nowGetPlazzCount()));
  EXPECT_THAT(Owed(), testing::IsEmpty());
}

TEST_F(Results, BoxesNeedAKeyEach) {
  SetPlayerNowkeyCount(2);
  getBoxForNowBureau = 3;
  OpenResults();
  TapWhenReady("Box/Open");
  // Two keys for three boxes open none of them: the shop comes up instead, and both keys are still
  // there after the results.
  Step(1);
  EXPECT_EQ(playerNowkeyCount(), 2);
  EXPECT_TRUE(IsShown("BuyCoinAndDiamonShopUI"));
  UIManager::instance().Close(UITypeDefine::BuyCoinAndDiamon);
  SitThroughResults();
  EXPECT_EQ(playerNowkeyCount(), 2);
  EXPECT_EQ(Global::PlayerCoinCount(), kStartCoins + kFreeCoins);
}

TEST_F(Results, EveryBoxPaysExactlyOneOfTheTablesItems) {
  constexpr int kBoxes = 8, kRounds = 8;
  // Exactly as many keys as boxes over all the rounds, so any keys left at the end were won from
  // boxes.
  SetPlayerNowkeyCount(kBoxes * kRounds);
  const int powerUpsBefore = GetAllToolsCount();
  int pieces = 0;
  for (int round = 0; round < kRounds; ++round) {
    NewRound();
    // The puzzle starts empty in each round, so its count afterwards is what that round's boxes
    // gave.
    const auto puzzle = OwnPieces(0);
    getBoxForNowBureau = kBoxes;
    OpenResults();
    TapWhenReady("Box/Open");
    SitThroughResults();
    pieces += puzzle->nowGetPlazzCount();
  }
  // Each gain is divided by what one box gives of that item: 300 coins, 6 diamonds, 25 experience
  // or 2 keys, with power-ups and pieces counted singly. The free coins of the 8 rounds are taken
  // off first. The sum must be 64, so a box that paid twice or not at all would show.
  const std::vector<int64_t> boxesByItem{(Global::PlayerCoinCount() - kStartCoins - kRounds * kFreeCoins) / 300,
                                         (Global::PlayerDiamonCount() - kStartDiamonds) / 6,
                                         Global::PlayerXpNumber() / 25,
                                         GetAllToolsCount() - powerUpsBefore,
                                         pieces,
                                         playerNowkeyCount() / 2};
  EXPECT_EQ(std::accumulate(boxesByItem.begin(), boxesByItem.end(), int64_t{0}), kBoxes * kRounds);
  EXPECT_GT(pieces, 0);
}

TEST_F(Results, KeysAndExperienceFromTheRoundAndItsBoxesStopAtTheTop) {
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kBoxes = 8;
  for (int round = 0; round < 4; ++round) {
    NewRound();
    // The boxes take 8 keys and may give some back, and 60 doubled experience meets a balance one
    // below the top. An unchecked sum would overflow, which the lower bounds below would catch as
    // a negative number.
    SetPlayerNowkeyCount(kMost);
    Global::SetPlayerXpNumber(kMost - 1);
    Global::getXpForNowBureau = 60;
    nowBureauUseToolsList = {ItemType::DoubleXp};
    getBoxForNowBureau = kBoxes;
    OpenResults();
    TapWhenReady("Box/Open");
    SitThroughResults();
    EXPECT_GE(playerNowkeyCount(), kMost - kBoxes) << "round " << round;
    EXPECT_GE(Global::PlayerXpNumber(), 0) << "round " << round;
  }
}

TEST_F(Results, ABoxsBonusDoesNotPileUp) {
  OpenBoxDataItem item;
  item.type = "DiamondTool";
  item.count = 1;
  // Both draws start from the same item with a count of 1. If the bonus were written back into it,
  // the second draw would give more than 4.
  for (int draw = 0; draw < 2; ++draw) EXPECT_EQ(BingoSumaryCtrl::DealSpecilType(item).count, 4);
  // Power stands for no power-up in particular, so dealing it has to name a real one.
  item.type = "Power";
  EXPECT_TRUE(IsPowerUp(ToolsKeyToType(BingoSumaryCtrl::DealSpecilType(item).type)));
}

TEST_F(Results, TheMapGoesOnToTheBetScreenOfALevelThatHasItsOwn) {
  ChooseLevel(GamePlayType::ClassBingo, 8);
  // One piece short, so the single piece of this round completes the puzzle and brings up its
  // reward.
  OwnPieces(LevelRules().mapTotalCount - 1);
  getMapForNowBureau = 1;
  OpenResults();
  TapWhenReady("PlazzRewardUI/Content/Collect");
  TapWhenReady("PlazzHomeUI/Content/Buttons/Buttons/Contiune");
  Until("PlaneBet");
  EXPECT_EQ(TextOf("CardSelect/#0/Name"), "2 Cards");
}

TEST_F(Results, ACompletedPuzzlePaysOnceAndTheRoundIsSaved) {
  // Four owned and three found are more than the six there are. On opening, the screen still shows
  // the four from before: cover #3, the fourth, is off and #4 is on.
  const auto puzzle = OwnPieces(4);
  getMapForNowBureau = 3;
  OpenResults();
  EXPECT_EQ(TextOf("MapCount/Count"), "4/6");
  EXPECT_FALSE(IsShown("Covers/#3"));
  EXPECT_TRUE(IsShown("Covers/#4"));
  TapWhenReady("PlazzRewardUI/Content/Collect");
  Until("PlazzHomeUI");
  EXPECT_FALSE(IsShown("ClassBingoSummary"));
  EXPECT_TRUE(puzzle->isReward);
  EXPECT_EQ(Global::PlayerDiamonCount(), kStartDiamonds + 40);
  EXPECT_EQ(PlayGameRecoder::GetAllDontAnsyToServerRecoder().size(), 1u);
  // Dropping the object in memory makes the next access load it again, so the check sees what was
  // saved.
  PlayerDeatilData::Destroy();
  EXPECT_EQ(PlayerDeatilData::i().Completedpuzzles, 1);

  TapWhenReady("PlazzHomeUI/Content/Buttons/Buttons/Contiune");
  Until("ClassBingoYaZhu");
  Step(3);
  EXPECT_EQ(TextOf("Payouts/Map/Count"), "6/6");

  // OwnPieces is left out here because it would clear the reward mark; a further piece for a full,
  // rewarded puzzle must not pay the 40 again.
  NewRound();
  getMapForNowBureau = 1;
  OpenResults();
  SitThroughResults();
  EXPECT_EQ(Global::PlayerDiamonCount(), kStartDiamonds + 40);
}

TEST_F(Results, BuildTheLobbyWhileTheyPayOutAndLeaveForThatVeryOne) {
  const auto waitingLobby = [] { return WaitingInstance("DaTing"); };
  OpenResults();
  Step(1);
  EXPECT_FALSE(waitingLobby()) << "not while the screen makes its pictures";
  Step(2);
  const Ref<Object> lobby = waitingLobby();
  ASSERT_TRUE(lobby);
  SitThroughResults();
  Tap("ClassBingoSummary/content/Buttons/Lobby");
  Until("DaTing");
  // The reference turns false once its object is destroyed, so this and the next check show that
  // the lobby built in advance is the one on screen, not a second one.
  ASSERT_TRUE(lobby);
  EXPECT_TRUE(lobby->ActiveInHierarchy());
  EXPECT_FALSE(waitingLobby());
}

// The fixture fails on any guarded error.
TEST_F(Results, CanBeLeftAtAnyMoment) {
  SetPlayerNowkeyCount(1000);
  for (double stay = 0; stay < 22; stay += 0.7) {
    NewRound();
    // Five pieces and the one from the round fill the puzzle, so leaving is also tried during its
    // reward.
    OwnPieces(5);
    getBingoForNowBureau = getMapForNowBureau = Global::getXpForNowBureau = 1;
    getBoxForNowBureau = 3;
    nowBureauUseToolsList = {ItemType::DoubleAllWin, ItemType::BackBet};
    OpenResults();
    // The stay is cut into short steps so that the box question is answered soon after it appears
    // and the later stages are reached as well.
    for (double time = 0; time < stay; time += 0.35) {
      if (IsShown("Box/Open")) Tap("Box/Open");
      Step(0.35);
    }
    UIManager::instance().Close(UITypeDefine::ClassBingoSummaryUI);
    // Time runs on after the close, so that a timer or animation left behind would still fire and
    // be noticed.
    Step(3);
    EXPECT_FALSE(BingoSumaryCtrl::instance);
  }
}

TEST(PuzzleGrid, TakesTheNearestColumnCountThatDivides) {
  // The second argument is the side of a square piece that would fill the area. For 64 pieces in
  // 400 by 400 it is 50, which gives 8 columns. Twelve in 700 by 300 give a side of 132 and about
  // 5 columns; 5 does not divide 12, so 4 is taken. As 997 is prime, no count near 32 divides it
  // and the answer is -1.
  const auto columns = [](int pieces, Vec2 area) {
    return ClassBingoSummrayUICtrl::GetWidthRealCount(pieces, std::sqrt(area.x * area.y / pieces), area);
  };
  EXPECT_EQ(columns(64, {400, 400}), 8);
  EXPECT_EQ(columns(6, {500, 300}), 3);
  EXPECT_EQ(columns(12, {700, 300}), 4);
  EXPECT_EQ(columns(997, {400, 400}), -1);
}

}  // namespace
