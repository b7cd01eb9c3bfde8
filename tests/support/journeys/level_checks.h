#pragma once

#include <functional>

#include "support/journeys/lobby_journey.h"

/// A level for the checks that every level must pass.
struct LevelCase {
  GamePlayType type;
  int level;
  /// Ends the tests' names.
  std::string name;
  /// For a room in which a card may end otherwise than planned: whether that is what happened.
  std::function<bool(const Card&)> isFairUpset = nullptr;
};

/// Those checks: a journey from the lobby to the results, seeded rounds that must end as planned, and random input.
/// A family of rooms takes them by listing its levels.
///
///     INSTANTIATE_TEST_SUITE_P(Classic, EveryLevel, testing::ValuesIn(kLevels), EveryLevel::Name);
class EveryLevel : public LobbyJourney, public testing::WithParamInterface<LevelCase> {
 public:
  static std::string Name(const testing::TestParamInfo<LevelCase>& info) { return info.param.name; }

 protected:
  /// From the lobby, past the rules of a first visit, into the room.
  void EnterWith(int cards);
  /// From the end of a round, past whatever it has earned, back to the lobby.
  void LeaveThroughResults();
  /// Daubs all the round's balls at once, in calling order, on the cards that are still playing.
  void DaubAllBalls();
  /// Random input inside the room, after which the lobby must be in reach.
  void LetMonkeyPlay();
};
