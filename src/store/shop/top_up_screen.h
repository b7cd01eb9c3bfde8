#pragma once

#include "ui/dialog.h"

/// The top-up screen, which sells coins, diamonds, keys and the removal of ads, and holds the power-up page.
class GameChargeUICtrl : public Dialog {
 public:
  /// The tabs, as callers name them.
  enum Type { Coins = 1, Diamonds, PowerUps, Keys };
  /// Gets the tab that was asked for and the amount, after each purchase of a currency; and 0 on closing.
  using BuyFinish = Action<int, int>;

  GameChargeUICtrl();

  static void Show(int type, BuyFinish onBuyFinish = nullptr);
  void SetType(int type);

  // The grants, which need no screen (top_up_grants.cpp). Those of a currency return the amount.

  /// Any of this screen's goods, by goods id. Each of them removes the ads too.
  static int PurchaseSuccess(int IAPGoodsID);
  static void RemoveAdsSuccess();
  /// `id` is the row, from 0 for the largest pack to 5.
  static int BuyCoinAdd(int id);
  static int BuyDiamonAdd(int id);
  static int BuyKeyAdd(int id);
  /// Whether the player's count can take the whole of goods 0 to 17. True for other ids, which add to no count.
  static bool CanHold(int IAPGoodsID);

 private:
  void Awake() override;
  void Start() override;
  void OnClosing() override { onBuyFinish(_currentType, 0); }

  void InitUI();
  void InitGoodsTypeUI();
  void InitTopData() const;
  void OnPowerCountChange() { InitTopData(); }
  void ShowTab(int index);
  void HiddenAndShowRemoveAd();

  int SelectedGoods() const;
  void OnClickBuyButton();
  void OnClickCloseButton() { Dismiss(); }
  void OnPaid(int goodsId);
  /// Every currency pack removes the ads too, and then their row goes.
  void BuyRemoveAd();

  BuyFinish onBuyFinish;
  Ref<Object> _buttonList;
  Ref<Object> _goodsTypeList;
  Ref<Object> _buyButton;
  int _currentType = Coins;
  /// The tab on show, counted from 0.
  int _nowSelectGoodsType = 1;
  /// The row, which is kept from tab to tab.
  int _nowSelectIndex = 2;
};
