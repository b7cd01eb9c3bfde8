#pragma once

#include "bingo/data/round_data.h"
#include "bingo/room/round_engine.h"
#include "core/catalogues/game_play_type.h"
#include "support/journeys/journey.h"

/// A fixture for what happens inside a room.
class RoundJourney : public Journey {
 public:
  /// Makes it the current level, as a tap in the lobby does, but opens nothing. Boots first if need be.
  void ChooseLevel(GamePlayType type, int level);
  /// Opens a level's room directly, with no lobby and no bet paid, and runs its first frame.
  void OpenRoom(GamePlayType type, int level, int cards);
  /// Makes the next cards win (1) or lose (0) as listed, instead of by chance.
  void PlanCards(const std::vector<int>& targets);
  void CloseRoom();

  /// Runs until the first ball is shown.
  void AwaitFirstBall();
  /// Taps every called number that is not yet daubed, turning the pages by swipes.
  void DaubCalledNumbers();
  /// Daubs every call by taps until all cards have ended or the balls have run out.
  void PlayByHand();
  /// Runs until the round is over, pressing End as soon as it is offered.
  void FinishRound();
  /// Runs until the results offer their ways out, and leaves any boxes shut.
  void SitThroughResults();

  static ReziBingoGameUICtrl& room() { return *ReziBingoGameUICtrl::instance; }
  static bool RoundIsOver() { return BingoDataMannager::gameState == GameState::GameOver; }

 private:
  void BootIfNeeded();
  Cell NextCellToDaub() const;
};
