/*
 * Puts a level's bet screen or results on show with no round played. `SetUp` opens the stores
 * first, then writes the player's level and chooses a classic room.
 */
#include "support/journeys/results_journey.h"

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
  // One visit on record keeps the first-visit rules shut.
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
