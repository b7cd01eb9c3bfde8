/*
 * Drives a themed room through its screens by simulated taps: into and out of the bet screen, from
 * there into a round, and from the results back to the bet screen. Each test picks a level first,
 * then checks which screens are shown and what the player's diamond balance has become.
 */
#include "bingo/data/round_data.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "support/journeys/results_journey.h"

namespace {

using ThemedScreens = ResultsJourney;

TEST_F(ThemedScreens, TheRulesOpenAfterTheSlideUntilTheRoomWasEntered) {
  ChooseLevel(GamePlayType::SpecilBingo, 4);
  // The close button leads home as the top bar's home button does, as on the classic bet screens.
  for (const char* wayOut : {"TopBar/Home", "content/Close"}) {
    SCOPED_TRACE(wayOut);
    OpenBetScreen();
    EXPECT_FALSE(IsShown("BingoRuler"));
    Tap(wayOut);
    Step(1);
    EXPECT_TRUE(IsShown("DaTing"));
    EXPECT_FALSE(IsShown("SpecilBingoYaZhu"));
    EXPECT_THAT(audio.Looping(), testing::ElementsAre("background"));
  }

  // With the count of entries back at zero, the same opening that showed no rules in the loop must
  // now show them.
  PlayerGlobalData::SetPlayerIntoCurrentLevelTimes(0);
  OpenBetScreen();
  EXPECT_TRUE(IsShown("BingoRuler"));
}

TEST_F(ThemedScreens, ADoubleTapOnPlayChargesOnceAndOpensOneRoom) {
  ChooseLevel(GamePlayType::SpecilBingo, 7);
  PlayerGlobalData::SetPlayerDiamonCount(1000);
  OpenBetScreen();
  Tap("CardSelect/#1");
  Tap("StartGame");
  TryCommand("tap StartGame");
  Step(1);
  // Two cards are paid for once; a second charge would leave 1000 less four bets.
  EXPECT_EQ(PlayerGlobalData::PlayerDiamonCount(), 1000 - 2 * BingoDataMannager::perCardBet());
  EXPECT_EQ(std::ssize(room().cards()), 2);
  EXPECT_FALSE(AccountDataManager::HasKey(SampleDataKey::canPlayMusiceSoundkey)) << "the player's own setting";
  EXPECT_FALSE(IsShown("SpecilBingoYaZhu"));
}

TEST_F(ThemedScreens, ACompletedPuzzlePaysAndTheResultsGoOn) {
  ChooseLevel(GamePlayType::SpecilBingo, 4);
  const int64_t before = PlayerGlobalData::PlayerDiamonCount();
  BingoDataMannager::getMapForNowBureau = 12;
  OpenResults();
  EXPECT_TRUE(IsShown("SpriteParent/12/#11"));
  TapWhenReady("PlazzRewardUI/Content/Collect");
  SitThroughResults();
  // The balance was read before the results opened, so 190 covers everything paid from then on,
  // not the puzzle's reward alone.
  EXPECT_EQ(PlayerGlobalData::PlayerDiamonCount(), before + 190);
  Tap("Buttons/Contiune");
  Until("SpecilBingoYaZhu");
  EXPECT_FALSE(IsShown("SpecilBingoSummary"));
}

}  // namespace
