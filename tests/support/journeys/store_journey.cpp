/*
 * Boots a player with open stores and a purchase manager on the Google channel, then buys through
 * the shop and the store's sheet. What was bought is read from the player's event record, not from
 * the screen.
 */
#include "support/journeys/store_journey.h"

#include "core/app_const.h"
#include "data/history_records.h"
#include "startup/player_stores.h"
#include "store/purchases/purchase_manager.h"
#include "store/shop/top_up_screen.h"

void StoreJourney::BootToStore(std::vector<std::string> flags, Clock::WallTime wall) {
  BootEmpty(std::move(flags), wall);
  PlayerStores::Open("tester");
  // The channel has to be set before the purchase manager starts.
  AppConst::Channel = GameChannel::Google;
  InAppPurchManager::instance().Init();
}

void StoreJourney::OpenShop(int type) {
  GameChargeUICtrl::Show(type);
  Step(0.6);
}

void StoreJourney::Confirm() {
  Tap("TestPurchase/Confirm");
  Step(0.7);
}

std::vector<std::string> StoreJourney::RecordedPurchases() {
  std::vector<std::string> goods;
  for (const auto& event : PlayerEventRcoder::GetEventsByType(PlayerEvent::BuySomeThing)) {
    goods.push_back(Json::Parse(event->data)["Goodsid"].Text());
  }
  return goods;
}
