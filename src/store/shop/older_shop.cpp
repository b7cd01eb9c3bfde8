/*
 * Runs the power-up shop that is a screen of its own, on a catalogue that differs from the
 * standard one in its second pack. Awake collects the counters and buttons from the scene and
 * hands them to the shared base, which calls Deliver once a pack is paid for. CanHold and
 * PurchasePowerups need no screen: they find a pack by comparing the goods id with
 * GoodIdToStroeId.
 */
#include "store/shop/older_shop.h"

#include <array>

#include "core/common_tools.h"
#include "data/history_records.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "ui/animation/clip_playback.h"
#include "ui/dialog.h"
#include "ui/popup_panel.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(BingoShopUICtrl);

using enum ItemType;

BingoShopUICtrl::BingoShopUICtrl()
    : PowerUpShop({DoubleCoin, DoubleXp, AutoSelect1, DiamondTool, AutoSelect2, RapidyPower, Bingo, AutoSelect3,
                   DoubleAllWin, AddNumber2, BackBet}) {}

void BingoShopUICtrl::Show(Action<> callback) {
  UIManager::instance().OpenUI<BingoShopUICtrl>(
      UITypeDefine::BingoShopUI, [callback](Ref<BingoShopUICtrl> shop) { shop->onBuyFinish = callback; });
}

const std::vector<BingoTimeGood>& BingoShopUICtrl::AllGoods() {
  static const std::vector<BingoTimeGood> goods = [] {
    std::vector<BingoTimeGood> packs = StandardPacks();
    // The count stays 9, so dealing in turn over three kinds gives 3 of each, whichever kind comes
    // first.
    packs[1].cantant.types = {AutoSelect1, CoinTool, DoubleXp};
    return packs;
  }();
  return goods;
}

std::string BingoShopUICtrl::GoodIdToStroeId(int goodId) {
  // The position is the pack's id, so pack 3 is sold as goods 22. An empty text means that no
  // store product belongs to the pack.
  constexpr std::array kStoreIds{"", "21", "", "22", "19", "23", "20", "24"};
  return goodId >= 0 && goodId < std::ssize(kStoreIds) ? kStoreIds[goodId] : "";
}

void BingoShopUICtrl::Awake() {
  // The tips and the counters must be set before Wire, which reads both.
  toolsTips = Child("TipCotent");
  for (const Ref<Object>& counter : Child("Content/GoodsCount")->Children()) {
    _toolsCountTexts.push_back(counter->Get<Text>("#0"));
  }
  std::vector<Ref<Object>> buyButtons;
  for (const Ref<Object>& row : Child("Content/GoodsList")->Children()) {
    // Two buttons a row, added row by row, make the position the pack's id: the second button of
    // the second row is pack 3.
    buyButtons.insert(buyButtons.end(), {row->ChildAt(0), row->ChildAt(1)});
  }
  const Ref<Object> tipButtons = Child("Content/Buttons");
  Wire(std::move(buyButtons), tipButtons);
  for (int i = 0; i < tipButtons->ChildCount(); ++i) tipButtons->ChildAt(i)->Get<Image>()->sprite = IconOfKind(i);
  Get<Button>("Content/CloseButton")->onClick += Bind(&BingoShopUICtrl::OnClickCloseButton);
  PopupPanel::Open(object());
}

void BingoShopUICtrl::PlaySucess(const BingoTimeGood& good) {
  constexpr int kForMoney = 1, kForCoins = 2, kFirstRecordedId = 100;
  // Packs 1 and 3 are dealt in turn, packs 0 and 2 equally.
  good.goodId % 2 ? good.GrantInTurn() : good.GrantEqually();
  PlayerEventRcoder::InserBuySomeThing(good.costType == CostType::Coin ? kForCoins : kForMoney,
                                       std::to_string(kFirstRecordedId + good.goodId));
}

void BingoShopUICtrl::Deliver(const BingoTimeGood& good) {
  PlaySucess(good);
  for (size_t i = 0; i < _goodsTypeList.size(); ++i) {
    // The counters stand in the order of _goodsTypeList, so one index serves both.
    if (!CommonTools::Contains(good.cantant.types, _goodsTypeList[i])) continue;
    AnimationExtent::OrderPlay(_toolsCountTexts.at(i)->TryGet<Animation>());
  }
  UpdateToolsCount();
}

void BingoShopUICtrl::PurchasePowerups(int iapId) {
  for (const BingoTimeGood& good : AllGoods()) {
    // A pack without a store id never matches, since the text of a number is never empty.
    if (GoodIdToStroeId(good.goodId) == std::to_string(iapId)) PlaySucess(good);
  }
}

bool BingoShopUICtrl::CanHold(int iapId) {
  return std::ranges::all_of(AllGoods(), [iapId](const BingoTimeGood& good) {
    return GoodIdToStroeId(good.goodId) != std::to_string(iapId) || good.Fits();
  });
}

void BingoShopUICtrl::OnClickCloseButton() {
  PopupPanel::Close(object(), Dialog::kCloseTime, [this] {
    onBuyFinish();
    UIManager::instance().Close(UITypeDefine::BingoShopUI, true, true);
  });
}
