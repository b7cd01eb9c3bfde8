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
  /// Bind `callback` to the screen that grants: once that is gone, the front door grants in its place. Goods that the
  /// player could not take are refused before any payment, with a notice.
  void Purch(const std::string& id, PurchaseCallback callback);
  /// The same for callers that only act on success. `onPaid` is bound to `buyer`.
  void Buy(int goodsId, Component& buyer, Action<> onPaid);
  /// Grants a purchase that nobody waits for. Extra balls and the rocket exist only inside their round.
  static void PurchaseSuccessBack(int id);
  /// Whether the goods can be given now, whole: to the screen that bought them (`toWaitingCaller`) or by the front
  /// door. Extra balls and the rocket go only to their round, nothing goes that a count is already too full to hold,
  /// and nothing that no screen grants.
  static bool CanDeliver(int goodsId, bool toWaitingCaller);
  /// Tells the player that goods were refused because a count could not take them; coins buy under the same rule.
  static void ShowCannotHold();
  /// Tells the player that goods paid for could not be given, and that the store returns the payment.
  static void ShowHandedBack(int goodsId);

 private:
  std::unique_ptr<IPurchManager> purchManager;
};
