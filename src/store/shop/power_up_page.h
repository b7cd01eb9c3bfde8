#pragma once

#include "store/shop/power_up_shop.h"

/// The power-up tab of the top-up screen: two packs for coins and two for money.
class BingoShopMainUICtrl : public PowerUpShop {
 public:
  BingoShopMainUICtrl();

  static void InitGoods() { m_allGoods = StandardPacks(); }
  static std::string GoodIdToStroeId(int goodId);
  /// Grants the pack of a goods id, if it has one, without a page. Unlike a purchase on the page it leaves the ads.
  static void PurchasePowerups(int iapId);
  /// Whether the pack of a goods id would fit; true for an id without a pack.
  static bool CanHold(int iapId);
  static void PlaySucess(const BingoTimeGood& good) { good.GrantInTurn(); }
  void PlaySucess(int goodId);

  void Describe(Schema& schema) override;

 private:
  void Awake() override;
  const BingoTimeGood& Pack(int goodId) const override { return m_allGoods.at(goodId); }
  std::string StoreIdOf(int goodId) const override { return GoodIdToStroeId(goodId); }
  void Deliver(const BingoTimeGood& good) override;

  static inline std::vector<BingoTimeGood> m_allGoods;

  /// A child for each pack, whose first child is its button.
  Ref<Object> goodsList;
};
