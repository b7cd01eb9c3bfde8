#pragma once

#include <memory>
#include <string>

#include "core/singleton.h"

/// Gets true and the goods id, or false and an error text. Most failures are never reported.
using PurchaseCallback = Action<bool, const std::string&>;

/// One store channel.
class IPurchManager {
 public:
  virtual ~IPurchManager() = default;

  virtual void Init() = 0;
  /// `id` is a goods id as decimal text.
  virtual void Purch(const std::string& id, PurchaseCallback callback) = 0;
  /// Asks the store for the purchases that it has not reported yet.
  virtual void TryQueryPurchasesInApp() = 0;
};

/// The front door of every purchase with money.
class InAppPurchManager : public SingleObject<InAppPurchManager> {
 public:
  /// The first call connects the build's store channel; later ones ask it for unreported purchases.
  void Init();
  /// Bind `callback` to the screen that grants: once that is gone, the front door grants in its place.
  void Purch(const std::string& id, PurchaseCallback callback);
  /// The same for callers that only act on success. `onPaid` is bound to `buyer`.
  void Buy(int goodsId, Component& buyer, Action<> onPaid);
  /// Grants a purchase that nobody waits for. Extra balls and the rocket exist only inside their round.
  static void PurchaseSuccessBack(int id);

 private:
  std::unique_ptr<IPurchManager> purchManager;
};
