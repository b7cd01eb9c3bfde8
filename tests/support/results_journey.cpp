/*
 * Prepares a levelled player with open stores, shows the bet screen or the results directly, and
 * waits for the results to finish.
 */
#include "support/results_journey.h"

#include "bingo/navigation.h"
#include "data/player_global_data.h"
#include "startup/player_stores.h"

void ResultsJourney::SetUp() {
  BootEmpty();
  PlayerStores::Open("tester");
  PlayerGlobalData::SetPlayerCurrentLevel(kPlayerLevel);
  ChooseLevel(GamePlayType::ClassBingo, 1);
}

void ResultsJourney::ChooseLevel(GamePlayType type, int level) {
  RoundJourney::ChooseLevel(type, level);
  // Set after the base call, which makes the level the current one.
  PlayerGlobalData::SetPlayerIntoCurrentLevelTimes(1);
}

void ResultsJourney::OpenBetScreen() {
  GameTypeMannager::instance().OpenGameMianByLevel(PlayerGlobalData::gameNowPlayTypeLevel);
  Step(2);
}

void ResultsJourney::OpenResults() {
  GameTypeMannager::instance().OpenSummrayUI();
  driver().RunFrames();
}

void ResultsJourney::SitThroughResults() {
  for (int second = 0; second < 60 && !IsShown("Buttons/Contiune"); ++second) {
    // Boxes are declined as they come up, since one may keep the button from showing.
    if (IsShown("Box/Cancel")) Tap("Box/Cancel");
    Step(1);
  }
  // The loop also ends after 60 rounds without the button, so it is asked for once more.
  Until("Buttons/Contiune", 1);
  Step(0.5);
}
