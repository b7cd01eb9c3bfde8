#pragma once

#include "support/child_process.h"

/// A diligent player in a driver of its own. It does everything by taps, daubs every call and buys nothing.
class Bot : public OtherPlayer {
 public:
  static constexpr int kRooms = 20;
  enum class Cards { Two, Most };

  /// A new player, whose wall clock starts on the next morning.
  explicit Bot(int seed);

  /// Sees off every popup and screen in the way, and opens the boxes that it has keys for.
  void ReturnToLobby();
  /// Gives it every room and card choice, diamonds to spare, and the fastest calls.
  void BecomeVeteran();
  /// From the lobby into the room at this place of its list, counted from 1, at the default bet. False when the
  /// diamonds are too few.
  bool EnterRoom(int room, Cards cards);
  /// Plays until the round is over.
  void PlayRound();

  void CollectDailyBonus();
  void CollectTimedBonus();
  void WaitHours(double hours);
  void SetCallSpeed(int level);

  /// A field of the player record.
  int Own(const std::string& field) { return Command("player")["player"][field].AsInt(); }
  /// The driver's `stats`. A guarded error throws.
  Json Stats();

  bool usesPowerUps = false;
  /// Draws one frame each time it looks at the screen: enough to keep the drawing's caches full, at little cost.
  bool glances = false;

 private:
  bool TryTap(const std::string& path) { return TryCommand("tap " + path)["ok"].AsBool(); }
  void Wait();
  void WaitWhile(const std::string& what, const std::function<bool()>& busy);
  bool DismissPopup();
  void DecideOnBoxes();
  std::string CardChoice(Cards cards);
  void DaubCalls(const Json& round);
};
