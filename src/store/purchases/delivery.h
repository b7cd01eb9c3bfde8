#pragma once

#include <string>

#include "store/purchases/purchase_manager.h"

/// What both store channels do with a purchase that the store reports as complete: it is granted once, by its order
/// id, in the same save as that id; and one that the player can no longer take is handed back to the store, which
/// then returns the money, instead of being taken and dropped.
namespace Delivery {

enum class Outcome {
  Granted,
  /// Granted in an earlier report; the store may take it as delivered.
  GrantedBefore,
  /// Not granted, and the store must not take it as delivered.
  Undeliverable,
};

/// Hands the goods to `waiting` while its screen is there, else to the front door.
Outcome Deliver(int goodsId, const std::string& orderId, const PurchaseCallback& waiting);

}  // namespace Delivery
