// The ways into the store from the rest of the game.

#include "bingo/navigation.h"
#include "bingo/room/power_meter.h"
#include "bingo/room/reading_overlay.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "support/journeys/store_journey.h"

using namespace BingoDataMannager;
using testing::ElementsAre;

namespace {

// Tests on this fixture leave the player with too little of a currency, or none, run into the shop
// page that the game then opens, buy there and repeat the step that was refused. The balance at
// the end proves both that the pack was credited and that the price was taken.
class ShortOf : public StoreJourney {
 protected:
  // Buys whichever pack the page has selected as it opens. The steps at both ends give the shop
  // time to come and go, so callers may tap the control beneath it straight afterwards.
  void BuySelectedPackAndLeave() {
    Step(0.6);
    Tap("BuyButton");
    Confirm();
    Tap("CloseButton");
    Step(0.6);
  }
  void SetUp() override {
    BootToLobby(30);
    currentPlayType = GamePlayType::ClassBingo;
    // With the level counted as entered once, DiamondsForTheBet can go straight to StartGame.
    // DiamondsKeysAndCoinsAreEachBoughtOnTheirTab, which does not set this, has to close
    // BingoRuler_new first.
    PlayerGlobalData::SetPlayerIntoCurrentLevelTimes(1);
  }
};

TEST_F(ShortOf, DiamondsForTheBet) {
  PlayerGlobalData::SetPlayerDiamonCount(1);
  TapLevel(1);
  TapWhenReady("StartGame");
  EXPECT_TRUE(IsShown("DiamondPage"));
  BuySelectedPackAndLeave();
  Tap("StartGame");
  // 1 diamond held and 5000 from the pack make 5001, from which the second tap on StartGame takes
  // the bet for every card.
  EXPECT_EQ(PlayerGlobalData::PlayerDiamonCount(), 5001 - perCardBet() * CardCount);
}

TEST_F(ShortOf, KeysForTheBoxes) {
  SetPlayerNowkeyCount(2);
  // Three boxes need three keys, one more than the player holds, so the first tap on Box/Open
  // leads to the key page. After the pack of 66 the same tap goes through and leaves 2 + 66 - 3 =
  // 65.
  getBoxForNowBureau = 3;
  GameTypeMannager::instance().OpenSummrayUI();
  TapWhenReady("Box/Open");
  EXPECT_TRUE(IsShown("KeyPage"));
  BuySelectedPackAndLeave();
  Tap("Box/Open");
  EXPECT_EQ(playerNowkeyCount(), 2 + 66 - 3);
}

TEST_F(ShortOf, PowerUpsInARoomAndOfTheCoinsForThem) {
  // Adding the negated total empties the stock of power-ups. With no coins either, the purchase in
  // the room has to pass through the coin tab first.
  DoRandomChangePowerCount(-GetAllToolsCount());
  PlayerGlobalData::SetPlayerCoinCount(0);
  EnterLevel(1, 1);
  AwaitFirstBall();
  Tap("Add/Plus");
  Step(0.6);
  Tap("PowerPage/GoodsList/Basic/Buy");
  Tap("BuyButton");
  Confirm();
  Tap("Type_ToggleGroup/Power-ups");
  Tap("Basic/Buy");
  Tap("Type_ToggleGroup/Coins");
  Tap("BuyButton");
  Confirm();
  // The meter must still be charging here. Otherwise the wait below would end at once and would
  // not show a charge gained while the shop is open.
  EXPECT_EQ(BingoPlayerPropManger::instance->powerType, PowerType::Charging);

  // The round goes on behind the shop, whose closing must not take a charge away.
  Until("PowerTip/PowerUp");
  Tap("CloseButton");
  Step(1);
  EXPECT_EQ(BingoPlayerPropManger::instance->powerType, PowerType::PowerUp);
}

using ShortOfByTaps = StoreJourney;

TEST_F(ShortOfByTaps, DiamondsKeysAndCoinsAreEachBoughtOnTheirTab) {
  BootToLobby();
  PlayerGlobalData::SetPlayerDiamonCount(1);
  SetPlayerNowkeyCount(0);
  TapLevel(1);
  TapWhenReady("BingoRuler_new/content/Close");
  TapWhenReady("StartGame");
  EXPECT_TRUE(IsShown("DiamondPage"));
  TapWhenReady("BuyButton");
  Confirm();
  Tap("CloseButton");
  TapWhenReady("StartGame");
  EXPECT_EQ(PlayerGlobalData::PlayerDiamonCount(), 5001 - perCardBet() * CardCount);

  Until("ClassBingo1");
  PlayByHand();
  FinishRound();
  // Polls for up to 60 seconds of game time, because rewards may come before the boxes. The tap
  // goes through TryCommand since the button need not be there on every pass.
  for (int second = 0; second < 60 && !IsShown("KeyPage"); ++second) {
    // The new level's reward may be keys: the player has none when the boxes ask for them.
    if (IsShown("Box/Open")) SetPlayerNowkeyCount(0);
    TryCommand("tap Box/Open");
    Step(1);
  }
  ASSERT_TRUE(IsShown("KeyPage"));
  // The round was really played, so the number of boxes is not known in advance. It is read before
  // the purchase and gives the keys spent out of the 66.
  const int boxes = getBoxForNowBureau;
  TapWhenReady("BuyButton");
  Confirm();
  Tap("CloseButton");
  TapWhenReady("Box/Open");
  EXPECT_EQ(playerNowkeyCount(), 66 - boxes);
  TapWhenReady("Buttons/Lobby");
  TapWhenReady("TipHaveBigLeveoOpen/Content/Lobby");
  Until("DaTing");

  PlayerGlobalData::SetPlayerCoinCount(0);
  TapWhenReady("TopBar/Power/Add");
  TapWhenReady("Rare/Buy");
  EXPECT_TRUE(IsShown("CoinPage"));
  Tap("BuyButton");
  Confirm();
  Tap("Type_ToggleGroup/Power-ups");
  const int powerUps = GetAllToolsCount();
  Tap("Rare/Buy");
  EXPECT_EQ(GetAllToolsCount(), powerUps + 9);
  EXPECT_EQ(PlayerGlobalData::PlayerCoinCount(), 50000 - 6000);
  // The purchases are compared in order: diamonds, keys, coins. The power-ups add no entry, as
  // they were paid for with coins.
  EXPECT_THAT(RecordedPurchases(), ElementsAre("8", "14", "2"));
}

/// A round with two losing cards, whose balls have just run out.
class RoundOffers : public StoreJourney {
 protected:
  void SetUp() override {
    BootToLobby();
    SetSystemyCallNumberSpeedLevel(5);
    SetCountdownTimesLevel(0);
    // The plan must be in place before EnterLevel, since the cards take their entries from the
    // schedule on the way into the room.
    PlanCards({0, 0});
    EnterLevel(1, 2);
    ExpectPlannedToLose();
    Until("AddBallButton", 60);
  }
  /// The room's two cards took the two planned entries of the schedule, and nothing on the way took any.
  void ExpectPlannedToLose() {
    ASSERT_EQ(room().cards().size(), 2);
    for (const Card& card : room().cards()) EXPECT_EQ(card->targetBingoCount, 0);
    const Json schedule = Json::Parse(AccountDataManager::GetString(SampleDataKey::specilBingoProbaility));
    EXPECT_EQ(schedule["now"].AsInt(), 2);
    EXPECT_EQ(schedule["data"].Dump(), "[0,0]");
  }
  /// Runs to the countdown's last third of a second.
  void AwaitLastMoment() {
    while (!IsShown("GameTime") || TextOf("GameTime/Time") != "00:00") driver().RunFrames();
    // The clock's text has just turned to 00:00, with up to a second to go. Another 0.65 s leaves
    // about 0.35 s in which to tap Buy.
    Step(0.65);
  }
  /// A slow payment must not cost the round.
  void PaySlowly() {
    // Twenty seconds is far more than the rest of the countdown, so the round survives only if the
    // countdown does not run on under the payment.
    Step(20);
    Confirm();
  }
  void AwaitEnd() { Until("GameOverTip", 30); }
  // Selects five cells on each card directly, without waiting for their numbers to be called. That
  // gives each card one bingo of its own and ends the round.
  static void WinEveryCard() {
    for (const Card& card : room().cards()) {
      for (const Cell& node : card->CellsAt(std::vector{0, 1, 2, 3, 4})) {
        card->onSelectNumber(card, node, SelectType::PowerUp);
      }
    }
    ASSERT_TRUE(RoundIsOver());
  }
};

TEST_F(RoundOffers, ARocketBoughtAtTheLastMomentStillWins) {
  Step(3.5);
  TapWhenReady("HuoJianEffect/HuoJian");
  AwaitLastMoment();
  EXPECT_EQ(TextOf("BuyHuoJian/content/Buy"), "$1.99");
  Tap("BuyHuoJian/content/Buy");
  PaySlowly();
  AwaitEnd();
  // Both cards were planned to lose, so the one bingo on each comes from the rocket.
  EXPECT_THAT(bingoGetDeatail, ElementsAre(1, 1));
  EXPECT_THAT(RecordedPurchases(), ElementsAre("buy Rocket"));
}

TEST_F(RoundOffers, BallsBoughtAtTheLastMomentAreStillCalled) {
  TapWhenReady("AddBallButton");
  AwaitLastMoment();
  Tap("BuyAddBall/content/Buy");
  PaySlowly();
  AwaitEnd();
  EXPECT_EQ(room().showedNumbers().size(), 29 + 3);
  EXPECT_THAT(RecordedPurchases(), ElementsAre("buy AddBall"));
}

TEST_F(RoundOffers, BallsBoughtAtOnceAreNotCutShortByTheCountdown) {
  // Replaces the level 5 from SetUp, so that the three bought balls are called more slowly and
  // have to outlast the countdown.
  SetSystemyCallNumberSpeedLevel(0);
  TapWhenReady("AddBallButton");
  Step(0.3);
  Tap("BuyAddBall/content/Buy");
  Confirm();
  AwaitEnd();
  EXPECT_EQ(room().showedNumbers().size(), 29 + 3);
}

TEST_F(RoundOffers, TheOffersCloseWhenTheRoundIsOver) {
  Step(3.5);
  TapWhenReady("HuoJianEffect/HuoJian");
  Step(0.5);
  // Opens the second offer by a direct call, so that both are up when the round ends.
  ReziBingoReadingUICtrl::instance->ShowBuyAddBall();
  while (!RoundIsOver()) driver().RunFrames();
  Step(1);
  for (const char* offer : {"BuyAddBall", "BuyHuoJian", "HuoJianEffect/HuoJian"}) {
    EXPECT_FALSE(IsShown(offer)) << offer;
  }
}

TEST_F(RoundOffers, TheAddBallButtonLeavesTheTrayWhenEveryCardHasWon) {
  WinEveryCard();
  AwaitEnd();
  Step(1);
  // Shows that the button itself has gone, not merely the tray around it.
  EXPECT_TRUE(IsShown("Tools/Ball")) << "the tray stays in view";
  EXPECT_FALSE(IsShown("AddBallButton"));
}

TEST_F(RoundOffers, TheRocketsOfferLeavesAsThePaymentIsConfirmedAndNeverComesBack) {
  Step(3.5);
  TapWhenReady("HuoJianEffect/HuoJian");
  TapWhenReady("BuyHuoJian/content/Buy");
  // Confirms by a bare tap instead of Confirm(), so that the notice of the payment stays up and
  // each frame under it can be checked.
  Tap("TestPurchase/Confirm");
  ASSERT_TRUE(IsShown("TestPurchase/Paid"));
  while (IsShown("TestPurchase")) {
    EXPECT_FALSE(IsShown("BuyHuoJian")) << "the offer stays under the store's notice of the payment";
    driver().RunFrames();
  }
  for (double waited = 0; waited < 2; waited += 0.1) {
    EXPECT_FALSE(IsShown("BuyHuoJian")) << waited << " s after the store's notice";
    EXPECT_FALSE(IsShown("HuoJianEffect/HuoJian")) << waited << " s after the store's notice";
    Step(0.1);
  }
  AwaitEnd();
  EXPECT_THAT(bingoGetDeatail, ElementsAre(1, 1));
}

/// The cards that a rocket is being paid for win on their own before it lands: under the store's sheet, or while the
/// offer closes after the payment.
class RocketOverCardsThatWin : public RoundOffers, public testing::WithParamInterface<bool> {};

TEST_P(RocketOverCardsThatWin, StillGivesEachTheBingoItWasBoughtFor) {
  const bool underTheSheet = GetParam();
  Step(3.5);
  TapWhenReady("HuoJianEffect/HuoJian");
  TapWhenReady("BuyHuoJian/content/Buy");
  if (underTheSheet) WinEveryCard();
  Confirm();
  if (!underTheSheet) WinEveryCard();
  AwaitEnd();
  // One bingo from the cells that WinEveryCard selects and one from the rocket make two per card,
  // whichever came first.
  EXPECT_THAT(bingoGetDeatail, ElementsAre(2, 2));
  EXPECT_THAT(RecordedPurchases(), ElementsAre("buy Rocket"));
}

INSTANTIATE_TEST_SUITE_P(, RocketOverCardsThatWin, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "UnderTheSheet" : "AsTheOfferCloses";
});

TEST_F(StoreJourney, ARocketBoughtOverEndedCardsHitsTheCardsStillOpen) {
  BootToLobby(30);
  PlayerGlobalData::SetPlayerDiamonCount(1000);
  SetSystemyCallNumberSpeedLevel(5);
  PlanCards({0, 0, 0, 0});
  EnterLevel(1, 4);
  AwaitFirstBall();
  // Ends the first two cards, which leaves only the last two open for the rocket that is bought
  // later.
  for (const int first : {0, 1}) room().cards()[first]->UseRocketDoThing();
  TapWhenReady("HuoJianEffect/HuoJian", 60);
  TapWhenReady("BuyHuoJian/content/NoBuy");
  Step(1);
  TapWhenReady("HuoJianEffect/HuoJian");
  TapWhenReady("BuyHuoJian/content/Buy");
  Tap("TestPurchase/Cancel");
  Step(1);
  EXPECT_EQ(room().panelCurrntPage(), 1) << "an offer declined, or a payment, leaves the page";
  // The cancelled payment left the offer open, so Buy can be tapped again without going back to
  // the rocket button.
  TapWhenReady("BuyHuoJian/content/Buy");
  Confirm();
  Step(1);
  EXPECT_EQ(room().panelCurrntPage(), 2) << "the rocket turns to the cards that it is for";
  std::vector<int> bingos;
  for (const Card& card : room().cards()) bingos.push_back(card->bingoCount());
  // The first two cards still have only the bingo they were given at the start, so the bought
  // rocket hit just the other two.
  EXPECT_THAT(bingos, ElementsAre(1, 1, 1, 1));
  EXPECT_THAT(RecordedPurchases(), ElementsAre("buy Rocket"));
}

}  // namespace
