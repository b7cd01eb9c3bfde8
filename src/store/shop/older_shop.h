#pragma once

#include "store/shop/power_up_shop.h"

/// The power-up shop as a screen of its own, with slightly different rules. The page has taken its place, and nothing
/// in the game opens it.
class BingoShopUICtrl : public PowerUpShop {
 public:
  BingoShopUICtrl();

  /// `callback` runs when the screen closes.
  static void Show(Action<> callback = nullptr);
  static std::string GoodIdToStroeId(int goodId);
  /// Grants the pack of a goods id, if it has one, without a screen.
  static void PurchasePowerups(int iapId);
  /// Whether the pack of a goods id would fit; true for an id without a pack.
  static bool CanHold(int iapId);

 private:
  static const std::vector<BingoTimeGood>& AllGoods();
  static void PlaySucess(const BingoTimeGood& good);

  void Awake() override;
  const BingoTimeGood& Pack(int goodId) const override { return AllGoods().at(goodId); }
  std::string StoreIdOf(int goodId) const override { return GoodIdToStroeId(goodId); }
  void Deliver(const BingoTimeGood& good) override;
  void OnClickCloseButton();

  Action<> onBuyFinish;
};
