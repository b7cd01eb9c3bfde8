/*
 * Plays through the bet screen, the top bar and the settings by taps, and checks both the texts on
 * the screen and the values stored behind them. The three suite names are aliases of one fixture,
 * so they share its set-up and only group the tests. A test sets the player's record first, opens
 * a screen, taps, and lets game time pass before it looks, since screens and counters take time to
 * change.
 */
#include "bingo/top_bar.h"
#include "core/catalogues/data_keys.h"
#include "core/message_bus.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "engine/base/application.h"
#include "resources/sound_manager.h"
#include "support/journeys/results_journey.h"

using namespace BingoDataMannager;
using AccountDataManager::GetInt;

namespace {

using BetScreen = ResultsJourney;
using TopBar = ResultsJourney;
using Settings = ResultsJourney;

TEST_F(BetScreen, LocksChoicesByLevelAndPricesThemByTheBet) {
  PlayerGlobalData::SetPlayerCurrentLevel(3);
  OpenBetScreen();
  EXPECT_EQ(CardCount, 2);
  EXPECT_FALSE(IsShown("CardSelect/#2/Lock"));
  EXPECT_EQ(TextOf("CardSelect/#3/Lock/Text"), "LV.10");
  Tap("CardSelect/#2");
  // The choice is locked at level 3, so the tap goes through TryCommand, which lets it fail. The
  // count then has to stay at the 4 cards of `#2`.
  TryCommand("tap CardSelect/#3");
  EXPECT_EQ(CardCount, 4);
  // Choosing cards does not yet change the stored last count.
  EXPECT_EQ(playerLastCardCount(), 2);

  // TryCommand lets the taps go on once the button no longer answers. At a bet of 25 the last
  // choice costs 200, that is 8 cards at 25 each.
  for (int i = 0; i < 6; ++i) TryCommand("tap BetPayCard/Add");
  EXPECT_EQ(TextOf("BetPayCard/Count"), "25");
  EXPECT_EQ(TextOf("CardSelect/#4/Count"), "200");
  EXPECT_EQ(TextOf("Payouts/Map/Count"), "5");
  for (int i = 0; i < 6; ++i) TryCommand("tap BetPayCard/Reduce");
  EXPECT_EQ(TextOf("Payouts/Diamon/Count"), "2");
}

TEST_F(BetScreen, ADoubleTapChargesOnceAndOpensOneRoom) {
  OpenBetScreen();
  const int64_t before = PlayerGlobalData::PlayerDiamonCount();
  // The taps name a pixel and not an object, and no Step comes between them. Only the first may
  // count: 8 diamonds are charged and not 24.
  for (int i = 0; i < 3; ++i) Command("tap 1059 627");
  Step(1);
  EXPECT_EQ(PlayerGlobalData::PlayerDiamonCount(), before - 8);
  EXPECT_EQ(PlayerGlobalData::PlayerIntoLevelAllTimes(), 1);
  EXPECT_FALSE(AccountDataManager::HasKey(SampleDataKey::canPlayMusiceSoundkey)) << "the player's own setting";
}

TEST_F(BetScreen, SellsARoundForTheLastDiamondButNotForLess) {
  // One diamond short of the price of 8. The shop opens in place of the room and must be closed
  // before the second try.
  PlayerGlobalData::SetPlayerDiamonCount(7);
  OpenBetScreen();
  Tap("StartGame");
  Step(1);
  EXPECT_EQ(PlayerGlobalData::PlayerDiamonCount(), 7);
  EXPECT_FALSE(IsShown("ClassBingo1"));
  Tap("BuyCoinAndDiamonShopUI/Content/CloseButton");

  PlayerGlobalData::SetPlayerDiamonCount(8);
  // The shop may still be closing, so this waits for the button.
  TapWhenReady("StartGame");
  Until("ClassBingo1");
  EXPECT_EQ(PlayerGlobalData::PlayerDiamonCount(), 0);
}

Ref<Object> WaitingRoom() { return WaitingInstance("ClassBingo1"); }

TEST_F(BetScreen, BuildsTheRoomWhileThePlayerChoosesAndOpensThatVeryOne) {
  OpenBetScreen();
  // The reference turns false once its object is destroyed, so it can tell the room built ahead
  // from a new one of the same name.
  const Ref<Object> room = WaitingRoom();
  ASSERT_TRUE(room);
  Tap("StartGame");
  Until("ClassBingo1");
  ASSERT_TRUE(room);
  EXPECT_TRUE(room->ActiveInHierarchy());
  EXPECT_EQ(room->Parent()->name, "UIRoot");
  // Nothing may be left waiting: the room was moved under `UIRoot`, not copied.
  EXPECT_FALSE(WaitingRoom());
}

TEST_F(BetScreen, LetsTheRoomBuiltAheadGoWhenThePlayerTurnsBack) {
  OpenBetScreen();
  const Ref<Object> room = WaitingRoom();
  ASSERT_TRUE(room);
  Tap("content/Close");
  Until("ClassLevelList");
  // Leaves time for the room to be destroyed after the lobby is back.
  Step(1);
  EXPECT_FALSE(room);
}

TEST_F(TopBar, CountsAmountsBeyond32BitsAndShowsTheChange) {
  // Five thousand million is more than even an unsigned 32-bit number holds, about 4,295 million.
  PlayerGlobalData::SetPlayerCoinCount(5'000'000'000);
  OpenBetScreen();
  PlayerGlobalData::ChanageCoin(1'000'000'000, true);
  PlayerGlobalData::ChangeDiamon(-20, true);
  // Looks while the count is still running: after 0.3 s the text begins with 5, and at 0.7 s it
  // has reached 6,000M.
  Step(0.3);
  EXPECT_TRUE(TextOf("TopBar/Coin/Count").starts_with("5,")) << TextOf("TopBar/Coin/Count");
  Step(0.4);
  EXPECT_EQ(TextOf("TopBar/Coin/Count"), "6,000M");
  EXPECT_EQ(TextOf("Coin/AddText"), "+1,000M");
  EXPECT_EQ(TextOf("Diamond/AddText"), "-20");
  Step(1.5);
  EXPECT_FALSE(IsShown("Coin/AddText"));
}

TEST_F(TopBar, TheOlderBarTakesOverRefreshed) {
  EXPECT_FALSE(TopBarCtrl::instance());
  OpenBetScreen();
  const Ref<TopBarCtrl> older = TopBarCtrl::instance();
  OpenResults();
  ChangeCountByType(ItemType::Key, 5);
  EXPECT_EQ(TextOf("ClassBingoSummary/TopBar/Key/Count"), "15");
  // Destroys the newer bar, which came with the results. The older one must become the instance
  // again and show the 15 keys, though the change was made while the newer bar was in charge.
  TopBarCtrl::instance()->object()->Parent()->Destroy();
  EXPECT_TRUE(TopBarCtrl::instance() == older);
  EXPECT_EQ(TextOf("TopBar/Key/Count"), "15");
}

TEST_F(Settings, StoreTheirDefaultsAndEveryChange) {
  std::string mail;
  // Catches the address that the support button opens, so that the test can read it and nothing is
  // launched.
  Application::Get().openUrl = [&](const std::string& url) { mail = url; };
  OpenBetScreen();
  Tap("TopBar/Set");
  Step(0.6);
  // The fallback of -1 tells a stored 0 from a setting that was never written.
  EXPECT_EQ(GetInt(SampleDataKey::isCanNotification, -1), 1);
  EXPECT_EQ(GetInt(SampleDataKey::bingoCanNumberHitkey, -1), 0);
  EXPECT_EQ(TextOf("CountDown/Buttons"), "45s");
  EXPECT_FALSE(IsShown("ReturnLoabby"));

  for (const char* path : {"Opretions/Hint", "CallSpeed/Buttons/#5", "CountDown/Buttons/#1", "Spport"}) Tap(path);
  EXPECT_TRUE(IsHitCallNumber());
  EXPECT_EQ(callNumberSpeedToTime(), 1);
  EXPECT_EQ(GetCountDownTime(), 15);
  EXPECT_NE(mail.find("support@example.com"), std::string::npos) << mail;

  // The music plays at first, so three taps turn it off, on and off again.
  for (const bool playing : {false, true, false}) {
    Tap("Opretions/Music");
    EXPECT_EQ(SoundManager::instance().BingoLoopSoundIsPlay("background"), playing);
  }
}

TEST_F(Settings, TheRoomMenuShowsAndHidesAutoDaubAndLeadsOut) {
  OpenRoom(GamePlayType::ClassBingo, 1, 4);
  Step(3);
  Tap("ChangeCard");
  Step(0.1);
  // Four cards fill two pages, and the tap above has turned to the second.
  EXPECT_EQ(TextOf("ChangeCard/Page"), "2/2");

  // The first pass brings the button out and switches it on. The second hides it without tapping
  // it, and the automatic daubing must stop all the same.
  for (const bool shown : {true, false}) {
    Tap("menu");
    TapWhenReady("Opretions/AutoButton");
    Tap("BingoSet/Content/Close");
    Step(0.6);
    // An assertion that ends the test, since the tap below needs the button.
    ASSERT_EQ(IsShown("AutoSelect"), shown);
    if (shown) Tap("AutoSelect");
    EXPECT_EQ(reziBingoIsAutoSelectNumber(), shown);
  }

  Tap("menu");
  TapWhenReady("ReturnLoabby");
  Step(10);
  EXPECT_TRUE(IsShown("DaTing"));
  EXPECT_FALSE(IsShown("ClassBingo1"));
  EXPECT_FALSE(IsShown("BingoSet"));
}

TEST_F(Settings, SwitchingTheAccountLeadsToTheLoginAndLosesNothing) {
  PlayerGlobalData::SetPlayerCoinCount(4321);
  OpenRoom(GamePlayType::ClassBingo, 1, 1);
  Step(3);
  Tap("menu");
  TapWhenReady("Opretions/Account");
  Step(10);
  EXPECT_TRUE(IsShown("GameResUpdateUI"));
  EXPECT_FALSE(IsShown("BingoSet"));
  // The account's data is closed at the login. Opening it again must bring back the 4321 coins,
  // which shows that they were stored before it closed.
  EXPECT_FALSE(AccountDataManager::isInit());
  AccountDataManager::Init("tester");
  EXPECT_EQ(PlayerGlobalData::PlayerCoinCount(), 4321);
}

}  // namespace
