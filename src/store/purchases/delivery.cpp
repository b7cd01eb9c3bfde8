#include "store/purchases/delivery.h"

#include "core/util.h"
#include "data/account_data.h"
#include "store/purchases/granted_orders.h"

Delivery::Outcome Delivery::Deliver(int goodsId, const std::string& orderId, const PurchaseCallback& waiting) {
  // The store hands a purchase over until it knows that the game has it; a kill can come in between.
  if (GrantedOrders::Has(orderId)) {
    Util::Log("granted before: " + orderId);
    return Outcome::GrantedBefore;
  }
  // A callback whose screen has closed counts as none.
  if (!InAppPurchManager::CanDeliver(goodsId, static_cast<bool>(waiting))) {
    Util::LogWarning("cannot deliver goods " + std::to_string(goodsId) + ", order " + orderId);
    InAppPurchManager::ShowHandedBack(goodsId);
    return Outcome::Undeliverable;
  }
  AccountDataManager::SaveTogether([&] {
    GrantedOrders::Add(orderId);
    waiting ? waiting(true, std::to_string(goodsId)) : InAppPurchManager::PurchaseSuccessBack(goodsId);
  });
  return Outcome::Granted;
}
