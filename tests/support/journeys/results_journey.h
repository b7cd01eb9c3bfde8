#pragma once

#include "support/journeys/round_journey.h"

/// A fixture for the screens around a room. Its player is past the quick early levels and has read all rules, so that
/// no popup comes unasked.
class ResultsJourney : public RoundJourney {
 public:
  static constexpr int kPlayerLevel = 30;

  void SetUp() override;
  /// Makes a level the current one.
  void ChooseLevel(GamePlayType type, int level);
  /// Opens the current level's bet screen, and waits until it has come in.
  void OpenBetScreen();
  /// Opens the results on the round's figures as they stand.
  void OpenResults();
};
