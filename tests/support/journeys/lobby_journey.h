#pragma once

#include "support/journeys/round_journey.h"

class LocalServer;

/// Takes any player, in this process or another, from the start screen past the consent prompt to the idle lobby.
void ReachLobby(Player& player);

/// A fixture for journeys that start in the lobby.
///
///     TEST_F(LobbyJourney, TheSunRoomHasABetScreen) {
///       BootToLobby(4);
///       TapLevel(4);
///       Until("ClassBingoYaZhu");
///     }
class LobbyJourney : public RoundJourney {
 public:
  /// `Boot` and `ReachLobby`, for a player of this level.
  void BootToLobby(int playerLevel = 1, std::vector<std::string> flags = {});
  /// The same, logged in to a server. Only the login keeps pace with real time.
  void BootToLobby(int playerLevel, const LocalServer& server);
  /// Scrolls to a level and taps it. Positions 1 to 9 are the classic levels, and 10 to 20 the themed ones.
  void TapLevel(int position);
  /// Taps a level, closes the rules of a first visit, chooses that many cards on the bet screen and taps Play. Returns
  /// once the room's cards are in.
  void EnterLevel(int position, int cards);
  /// Replaces the lobby by a new one, as coming back from a room does.
  void ReopenLobby();

  static std::string LevelItem(int position) { return "ClassLevelList/#" + std::to_string(position - 1); }

 private:
  void EnterLobby(int playerLevel);
};
