#pragma once

#include <map>

#include "platform/bridge.h"
#include "store/purchases/goods.h"
#include "store/purchases/purchase_manager.h"

/// The store channel that talks to the phone's billing bridge. It must live for the rest of the run.
class GoogleInAppPurchManager : public IPurchManager {
 public:
  static const std::vector<std::string>& myGoods() { return Goods::ProductIds(); }
  static std::string GameGoodsIdToGoogleId(int goodsId) { return Goods::ProductId(goodsId); }
  static int SkuToGameGoodId(const std::string& sku) { return Goods::IdOfProduct(sku); }

  void Init() override;
  /// A callback that waits for the same product is replaced. An unknown id is dropped without an answer.
  void Purch(const std::string& id, PurchaseCallback callback) override;
  void TryQueryPurchasesInApp() override { CallBridge("TryQueryPurchasesInApp"); }

 private:
  /// Null where there is no bridge.
  static const Bridge::Class* _buyPlugins();
  static void CallBridge(const std::string& method, const Bridge::Arguments& arguments = {});
  void OnPurchaseCallBack(int code, const std::string& skudata);

  /// By product id.
  std::map<std::string, PurchaseCallback> m_AllCallback;
};
