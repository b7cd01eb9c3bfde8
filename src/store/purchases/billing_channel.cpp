/*
 * Turns goods ids into store products, sends them over the billing bridge and takes in the
 * completed purchases that come back. Purch parks the caller's callback under the product id;
 * OnPurchaseCallBack picks it up by the same id and leaves the grant or the refusal to Delivery.
 * Init has to run first, since it registers the listener for those reports.
 */
#include "store/purchases/billing_channel.h"

#include "core/app_const.h"
#include "core/json.h"
#include "core/scheduler.h"
#include "core/util.h"
#include "device/sdk_manager.h"
#include "engine/base/application.h"
#include "store/purchases/delivery.h"

namespace {

const Setting base64EncodedPublicKey{"storePublicKey", ""};

constexpr int kPurchased = 1;
constexpr float kQueryAgainDelay = 60;

/// What the bridge reports of a completed purchase: the JSON text {"orderId", "productId"}, or the product id alone.
struct Reported {
  static Reported Of(const std::string& data) {
    const Json purchase = JsonExtensions::DecodeJson(data);
    // A bare product id does not decode to an object, so the whole text becomes the product id and
    // the order id stays empty.
    if (!purchase.IsObject()) return {data, ""};
    return {purchase["productId"].Text(), purchase["orderId"].Text()};
  }

  std::string productId;
  std::string orderId;
};

}  // namespace

const Bridge::Class* GoogleInAppPurchManager::_buyPlugins() {
  return Bridge::Class::Find("com.brimcaste.billing.BillingChannel");
}

void GoogleInAppPurchManager::CallBridge(const std::string& method, const Bridge::Arguments& arguments) {
  if (const Bridge::Class* bridge = _buyPlugins()) bridge->Call(method, arguments);
}

void GoogleInAppPurchManager::Init() {
  // The listener goes in before the bridge starts, so that a report made during the start finds
  // it.
  SDKManager::instance().AddEvent("googleIap", BindTo(this, &GoogleInAppPurchManager::OnPurchaseCallBack));
  CallBridge("InitGoogleIAP", {base64EncodedPublicKey.Value(), Json(myGoods()).Dump()});
}

void GoogleInAppPurchManager::Purch(const std::string& id, PurchaseCallback callback) {
  const std::string product = GameGoodsIdToGoogleId(Goods::ParseId(id));
  const bool inEditor = Application::Get().platform == Platform::Editor;
  if (inEditor) Util::Log("Purch skuId: " + product + "  Id From: " + id);
  if (product.empty()) return;
  // Stored before the call, because in the editor the report arrives inside the next statement and
  // looks for it here.
  m_AllCallback[product] = std::move(callback);
  inEditor ? OnPurchaseCallBack(kPurchased, product) : CallBridge("Pay", {product});
}

void GoogleInAppPurchManager::OnPurchaseCallBack(int code, const std::string& skudata) {
  if (code != kPurchased) return;
  const Reported delivery = Reported::Of(skudata);
  const int goodsId = SkuToGameGoodId(delivery.productId);
  if (goodsId < 0) {
    const Action<> query = BindTo(this, &GoogleInAppPurchManager::TryQueryPurchasesInApp);
    return SchudleManger::instance().Schudle(query, kQueryAgainDelay);
  }
  // Taken out before it runs, so a second report of the product finds null and goes through the
  // front door.
  const PurchaseCallback waiting = std::exchange(m_AllCallback[delivery.productId], nullptr);
  if (Delivery::Deliver(goodsId, delivery.orderId, waiting) == Delivery::Outcome::Undeliverable) {
    // Left unconsumed, so that the store gives the money back.
    CallBridge("Undelivered", {delivery.orderId, delivery.productId});
  }
}
