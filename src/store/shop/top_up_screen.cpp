/*
 * Runs the top-up screen, where a tab and a row together choose the goods. The toggle groups write
 * both choices into fields, SelectedGoods turns them into a goods id when the buy button is
 * clicked, and OnPaid grants the goods once the purchase manager calls back. HiddenAndShowRemoveAd
 * decides whether the row for the removal of ads is on show, and moves the selection elsewhere
 * when it is not.
 */
#include "store/shop/top_up_screen.h"

#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "core/message_bus.h"
#include "core/util.h"
#include "data/player_global_data.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "store/ads/ads_manager.h"
#include "store/purchases/goods.h"
#include "store/purchases/purchase_manager.h"
#include "store/shop/celebration.h"
#include "ui/choices.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(GameChargeUICtrl);

namespace {

constexpr int kDefaultRow = 2;
// Rows 0 to 5 are the pack sizes, so the removal of ads is the child after them, row 6.
constexpr int kRemoveAdsRow = Goods::kSizes;
constexpr int kDaysBeforeRemoveAdsIsSold = 2;

}  // namespace

GameChargeUICtrl::GameChargeUICtrl() : Dialog(UITypeDefine::BuyCoinAndDiamon) {}

void GameChargeUICtrl::Show(int type, BuyFinish onBuyFinish) {
  const auto opened = [type, onBuyFinish](Ref<GameChargeUICtrl> screen) {
    // The power-up page shows the open screen again for more coins; whoever opened it still waits to hear.
    if (onBuyFinish) screen->onBuyFinish = onBuyFinish;
    screen->SetType(type);
  };
  UIManager::instance().OpenUI<GameChargeUICtrl>(UITypeDefine::BuyCoinAndDiamon, opened);
}

void GameChargeUICtrl::Awake() {
  _buttonList = Child("Content/SelectList");
  _goodsTypeList = Child("Content/Type_ToggleGroup");
  _buyButton = Child("Content/BuyButton");
  OnClick("Content/CloseButton", Bind(&GameChargeUICtrl::OnClickCloseButton));
  OnClick("Content/BuyButton", Bind(&GameChargeUICtrl::OnClickBuyButton));
  // The three objects must be found before this, since InitUI already uses the list and may move
  // the buy button.
  InitUI();
  InitGoodsTypeUI();
  InitTopData();
}

void GameChargeUICtrl::Start() {
  PopIn();
  MessageManger::instance().AddEvent(ProjectMessage::PowerCountChange, Bind(&GameChargeUICtrl::OnPowerCountChange));
}

void GameChargeUICtrl::InitUI() {
  OnToggleChosen(_buttonList, Bind([this](int row) { _nowSelectIndex = row; }));
  HiddenAndShowRemoveAd();
}

void GameChargeUICtrl::InitGoodsTypeUI() { OnToggleChosen(_goodsTypeList, Bind(&GameChargeUICtrl::ShowTab)); }

void GameChargeUICtrl::InitTopData() const {
  const auto show = [this](const std::string& counter, std::string value) {
    Get<Text>("Content/topUI/" + counter + "/Count")->text = std::move(value);
  };
  show("Coin",
       PlayerGlobalData::GetBigNumberString2(PlayerGlobalData::PlayerCoinCount(), BingoConfig::coinStartUseUnite));
  show("Diamond",
       PlayerGlobalData::GetBigNumberString2(PlayerGlobalData::PlayerDiamonCount(), BingoConfig::diamonStartUseUnite));
  show("Power", std::to_string(BingoDataMannager::GetAllToolsCount()));
  show("Key", std::to_string(BingoDataMannager::playerNowkeyCount()));
}

// `type` counts from 1 and the toggles from 0, so Diamonds, which is 2, turns on child 1.
// _currentType keeps the tab that was asked for and is what the opener hears back, even after the
// player moves to another tab.
void GameChargeUICtrl::SetType(int type) {
  _goodsTypeList->ChildAt(type - 1)->Get<Toggle>()->SetIsOn(true);
  _currentType = type;
  _nowSelectGoodsType = type - 1;
}

void GameChargeUICtrl::ShowTab(int index) {
  _nowSelectGoodsType = index;
  BingoCommonFunction::ShowChild(Child("Content/Background"), index);
  const bool hasRows = index + 1 != PowerUps;
  if (hasRows) HiddenAndShowRemoveAd();
  _buyButton->SetActive(hasRows);
  _buttonList->SetActive(hasRows);
}

void GameChargeUICtrl::HiddenAndShowRemoveAd() {
  const bool _isShowRemoveButton =
      !AdsSuperManager::isRemovedAds() && BingoCommonFunction::IsLaterBuildTime(kDaysBeforeRemoveAdsIsSold);
  _buttonList->ChildAt(kRemoveAdsRow)->SetActive(_isShowRemoveButton);
  if (_isShowRemoveButton) return;
  _buyButton->SetLocalPosition(Child("Content/BuyPos2")->LocalPosition());
  // Choosing the default row through its toggle lets the handler from InitUI update
  // _nowSelectIndex; otherwise the buy button would still sell the hidden row.
  if (_nowSelectIndex == kRemoveAdsRow) _buttonList->ChildAt(kDefaultRow)->Get<Toggle>()->SetIsOn(true);
}

// Row 6 is the same goods on whichever tab is open. Any other row is added to the first id of its
// tab: row 3 under Keys gives 12 + 3 = 15. PowerUps would count as coins here, but ShowTab hides
// the buy button on that tab.
int GameChargeUICtrl::SelectedGoods() const {
  if (_nowSelectIndex == kRemoveAdsRow) return Goods::kRemoveAds;
  const int tab = _nowSelectGoodsType + 1;
  return _nowSelectIndex + (tab == Diamonds ? Goods::kFirstDiamonds
                            : tab == Keys   ? Goods::kFirstKeys
                                            : Goods::kFirstCoins);
}

void GameChargeUICtrl::OnClickBuyButton() {
  const int goodsId = SelectedGoods();
  // The row outlasts its purchase, and must not be sold twice.
  if (goodsId == Goods::kRemoveAds && AdsSuperManager::isRemovedAds()) return HiddenAndShowRemoveAd();
  if (goodsId != Goods::kRemoveAds) Util::Log("Start Pay: " + std::to_string(goodsId));
  // The id is captured by value, so a change of row or tab before the payment completes does not
  // alter what is granted.
  InAppPurchManager::instance().Buy(goodsId, *this, [this, goodsId] { OnPaid(goodsId); });
}

void GameChargeUICtrl::OnPaid(int goodsId) {
  const int amount = PurchaseSuccess(goodsId);
  Celebrate(Child("Celebration"), _buttonList->ChildAt(_nowSelectIndex));
  // The bought row stays visible, marked as owned, and the opener is not called.
  if (goodsId == Goods::kRemoveAds) return _buttonList->ChildAt(kRemoveAdsRow)->Child("Owned")->SetActive(true);
  InitTopData();
  onBuyFinish(_currentType, amount);
  BuyRemoveAd();
}

void GameChargeUICtrl::BuyRemoveAd() {
  if (AdsSuperManager::isRemovedAds()) HiddenAndShowRemoveAd();
}
