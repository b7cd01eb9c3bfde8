#include "store/purchases/purchase_manager.h"

#include "core/app_const.h"
#include "store/purchases/billing_channel.h"
#include "store/purchases/goods.h"
#include "store/purchases/second_channel.h"
#include "store/shop/older_shop.h"
#include "store/shop/power_up_page.h"
#include "store/shop/top_up_screen.h"
#include "ui/overlay.h"

void InAppPurchManager::Init() {
  if (purchManager) return purchManager->TryQueryPurchasesInApp();
  if (AppConst::Channel == GameChannel::Amazon) purchManager = std::make_unique<AmzInAppPurchManager>();
  if (AppConst::Channel == GameChannel::Google) purchManager = std::make_unique<GoogleInAppPurchManager>();
  if (purchManager) purchManager->Init();
}

void InAppPurchManager::Purch(const std::string& id, PurchaseCallback callback) {
  if (!purchManager) return;
  if (!CanDeliver(Goods::ParseId(id), true)) {
    ShowCannotHold();
    return callback(false, "there is no room for goods " + id);
  }
  purchManager->Purch(id, std::move(callback));
}

void InAppPurchManager::Buy(int goodsId, Component& buyer, Action<> onPaid) {
  Purch(std::to_string(goodsId), buyer.Bind([onPaid](bool ok, const std::string&) {
    if (ok) onPaid();
  }));
}

bool InAppPurchManager::CanDeliver(int goodsId, bool toWaitingCaller) {
  // The larger packs that an older version sold: no screen grants them now, so a purchase left from then goes back.
  if (goodsId > Goods::kOlderEpicPowerUps && goodsId < Goods::kExtraBalls) return false;
  if (goodsId == Goods::kExtraBalls || goodsId == Goods::kRocket) return toWaitingCaller;
  if (goodsId == Goods::kOlderRarePowerUps || goodsId == Goods::kOlderEpicPowerUps) {
    return BingoShopUICtrl::CanHold(goodsId);
  }
  return GameChargeUICtrl::CanHold(goodsId) && BingoShopMainUICtrl::CanHold(goodsId);
}

namespace {
constexpr char kCannotHold[] = "You already have as many as you can hold";
}  // namespace

void InAppPurchManager::ShowCannotHold() { TipUIManagerCtrl::instance().ShowErrorTip(kCannotHold); }

void InAppPurchManager::ShowHandedBack(int goodsId) {
  // The rest are the round's goods after their round, and the packs that nothing grants now.
  const bool wasFull = goodsId >= 0 && goodsId <= Goods::kOlderEpicPowerUps;
  TipUIManagerCtrl::instance().ShowErrorTip(
      std::string(wasFull ? kCannotHold : "This purchase can no longer be given") + ". Your payment is returned.");
}

void InAppPurchManager::PurchaseSuccessBack(int id) {
  if (id < 0 || id >= Goods::kExtraBalls) return;
  if (id == Goods::kRemoveAds) return GameChargeUICtrl::RemoveAdsSuccess();
  // The older shop sells its packs under ids of their own, which the page does not know.
  if (id == Goods::kOlderRarePowerUps || id == Goods::kOlderEpicPowerUps) return BingoShopUICtrl::PurchasePowerups(id);
  if (id > Goods::kRemoveAds) return BingoShopMainUICtrl::PurchasePowerups(id);
  GameChargeUICtrl::PurchaseSuccess(id);
}
