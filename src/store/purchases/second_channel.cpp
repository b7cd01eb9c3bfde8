/*
 * Sends purchases through the bridge it was given and matches the results to the callers that
 * wait. A success names its product and goes through Delivery, while a failure names only its
 * request, which _requestIdToSuk turns back into the product.
 */
#include "store/purchases/second_channel.h"

#include "core/util.h"
#include "engine/base/application.h"
#include "store/purchases/delivery.h"

namespace {
constexpr int kPurchased = 1;
}

void AmzInAppPurchManager::Purch(const std::string& id, PurchaseCallback callback) {
  // The editor answers at once with success, without Delivery or a stored callback.
  if (Application::Get().platform == Platform::Editor) return callback(true, id);
  if (!_amzIapclass) return callback(false, "the store is not initialised");
  const std::string product = GameGoodIdToAmzId(Goods::ParseId(id));
  if (product.empty()) return callback(false, "there are no goods " + id);
  // Unlike the first channel, this one refuses a second purchase of a product while one waits, so
  // the first caller keeps its callback.
  if (m_AllCallback.contains(product)) return callback(false, "Double buy");
  // Stored before the bridge is called, so a result that arrives during the call finds it.
  m_AllCallback[product] = std::move(callback);
  const auto requestId = std::get<std::string>(_amzIapclass->Call("Purchas", {product}));
  if (!requestId.empty()) _requestIdToSuk.emplace(requestId, product);
}

void AmzInAppPurchManager::OnPurchaseCallBack(const Json& data) {
  Util::LogWarning("OnPurchaseCallBack:" + data.Dump());
  if (data.IsNull()) return;
  const int code = JsonExtensions::GetInt(data, "code");
  const Json result = JsonExtensions::DecodeJson(data["data"].Text());
  if (code == kPurchased) return Deliver(result["suk"].Text(), result["orderId"].Text());
  const auto request = _requestIdToSuk.find(result["requestId"].Text());
  if (request != _requestIdToSuk.end()) Finish(request->second, false, "buy error:" + std::to_string(code));
}

void AmzInAppPurchManager::Deliver(const std::string& product, const std::string& orderId) {
  const int goodsId = AzmIdToGameGoodId(product);
  if (goodsId < 0) return Util::LogWarning("unknown goods: " + product);
  // Extracting removes the entry before the callback runs, so the product can be bought again from
  // inside it.
  auto waiting = m_AllCallback.extract(product);
  const PurchaseCallback callback = waiting ? waiting.mapped() : nullptr;
  if (Delivery::Deliver(goodsId, orderId, callback) == Delivery::Outcome::Undeliverable && _amzIapclass) {
    _amzIapclass->Call("Undelivered", {orderId, product});
  }
}

void AmzInAppPurchManager::Finish(const std::string& product, bool ok, const std::string& result) {
  // Without a waiting caller this does nothing.
  if (const auto waiting = m_AllCallback.extract(product)) waiting.mapped()(ok, result);
}
