#pragma once

#include <map>

#include "data/player_data.h"
#include "support/journeys/round_journey.h"
#include "support/scripted_peer.h"

/// A fixture for the social screens: the player "me" is logged in to a scripted peer, with no lobby.
class SocialJourney : public RoundJourney {
 protected:
  void SetUp() override;

  /// A user table, whose name is the game id.
  static Json User(const std::string& gameId, const std::string& headPicture = "3");
  /// A message package. Its time rises with its id.
  static Json Package(int id, const std::string& sender, int kind, int contentType, const std::string& content = "");

  /// Sends a message and lets the game handle it.
  void Deliver(int id, const Json& body);
  void Push(const Json& package) { Deliver(BingoNetPrt::PlayerMessage, {{"Code", 1}, {"Msg", package}}); }
  /// Plays the fetch of the friends and the messages.
  void Load(const std::vector<Json>& friends, const std::vector<Json>& packages = {});
  /// The bodies with this id among all that the game has sent since the last call.
  std::vector<Json> Sent(int id) { return Sent()[id]; }
  /// The same for every id.
  std::map<int, std::vector<Json>> Sent();

  /// Closes the player's stores and opens them again, as a new start of the game would.
  static void Restart();

  /// Opens a screen, and waits until it takes taps.
  void Open(const GameAsset& screen);
  /// Closes the notice and gives its text.
  std::string TakeNotice();
  /// Replaces the text of an input field by typing.
  void Fill(const std::string& field, const std::string& text);

  ScriptedPeer peer;
};
