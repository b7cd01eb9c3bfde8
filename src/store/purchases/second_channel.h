#pragma once

#include <map>

#include "core/json.h"
#include "platform/bridge.h"
#include "store/purchases/goods.h"
#include "store/purchases/purchase_manager.h"

/// The second store channel. The game gives it no bridge, so every purchase on it is refused.
class AmzInAppPurchManager : public IPurchManager {
 public:
  static const std::vector<std::string>& myGoods() { return Goods::ProductIds(); }
  static std::string GameGoodIdToAmzId(int goodsId) { return Goods::ProductId(goodsId); }
  static int AzmIdToGameGoodId(const std::string& suk) { return Goods::IdOfProduct(suk); }

  explicit AmzInAppPurchManager(const Bridge::Class* bridge = nullptr) : _amzIapclass(bridge) {}

  void Init() override {}
  void Purch(const std::string& id, PurchaseCallback callback) override;
  void TryQueryPurchasesInApp() override {}
  /// Takes a result: {"code", "data"}, the data being the JSON text of {"requestId", "suk", "orderId"}.
  void OnPurchaseCallBack(const Json& data);

 private:
  /// As the first channel does: once by order id, and through the front door when nobody waits.
  void Deliver(const std::string& product, const std::string& orderId);
  void Finish(const std::string& product, bool ok, const std::string& result);

  const Bridge::Class* _amzIapclass;
  /// By product id.
  std::map<std::string, PurchaseCallback> m_AllCallback;
  std::map<std::string, std::string> _requestIdToSuk;
};
