#pragma once

#include "support/journeys/lobby_journey.h"

/// A fixture for what is bought with money.
class StoreJourney : public LobbyJourney {
 public:
  static constexpr char kShop[] = "BuyCoinAndDiamonShopUI";

  /// A new player and a connected store, with no screen open.
  void BootToStore(std::vector<std::string> flags = {}, Clock::WallTime wall = kNoon);
  /// Opens the top-up screen directly, and waits until it has come in.
  void OpenShop(int type);
  /// Confirms on the store's sheet, and waits until the game has heard of it.
  void Confirm();
  /// The goods ids in the record of purchases.
  static std::vector<std::string> RecordedPurchases();
};
