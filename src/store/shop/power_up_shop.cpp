#include "store/shop/power_up_shop.h"

#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "core/util.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "engine/widgets/button.h"
#include "resources/resource_manager.h"
#include "store/purchases/goods.h"
#include "store/purchases/purchase_manager.h"
#include "store/shop/celebration.h"
#include "store/shop/top_up_screen.h"
#include "ui/choices.h"
#include "ui/copies.h"
#include "ui/popup_panel.h"

namespace {

constexpr float kTipsClipTime = 0.5f;

/// The list moves by threes, as far as it can without running past its end.
int FirstTipInView(int index) {
  constexpr int kStep = 3, kLastTop = 7;
  return std::min(index / kStep * kStep, kLastTop);
}

}  // namespace

void PowerUpShop::Describe(Schema& schema) { schema.Field("celebration", m_Celebration); }

void PowerUpShop::Wire(std::vector<Ref<Object>> buyButtons, const Ref<Object>& tipButtons) {
  m_BuyButtons = std::move(buyButtons);
  for (int i = 0; i < std::ssize(m_BuyButtons); ++i) {
    m_BuyButtons[i]->Get<Button>()->onClick += Bind([this, i] { BuyGoods(i); });
  }
  OnButtonChosen(tipButtons, Bind(&PowerUpShop::OnClickToolsTipButton));
  _toolsTipsScrollView = toolsTips->Get<ScrollRect>("Content/Scroll View");
  UpdateToolsCount();
}

void PowerUpShop::BuyGoods(int goodId) {
  const BingoTimeGood& good = Pack(goodId);
  if (good.costType == CostType::Coin) {
    const int price = static_cast<int>(good.price);
    if (price > PlayerGlobalData::PlayerCoinCount()) return GameChargeUICtrl::Show(GameChargeUICtrl::Coins);
    // The power-ups would stop at the top of a count, and the coins would pay for what never arrives.
    if (!good.Fits()) return InAppPurchManager::ShowCannotHold();
    // The coins leave in the same write as the power-ups that they buy arrive.
    AccountDataManager::SaveTogether([&] {
      PlayerGlobalData::ChanageCoin(-price, true);
      OnPaid(goodId);
    });
  } else if (good.costType == CostType::Dollar && !StoreIdOf(goodId).empty()) {
    InAppPurchManager::instance().Buy(Goods::ParseId(StoreIdOf(goodId)), *this, [this, goodId] { OnPaid(goodId); });
  }
}

void PowerUpShop::OnPaid(int goodId) {
  Deliver(Pack(goodId));
  const Ref<Object> button = m_BuyButtons.at(goodId);
  Celebrate(m_Celebration, button);
  // Coins are taken without a question, so the second tap of a double tap must not buy again.
  constexpr float kRestTime = 0.5f;
  button->Get<Button>()->interactable = false;
  After(kRestTime, [button] { button->Get<Button>()->interactable = true; });
}

void PowerUpShop::UpdateToolsCount() const {
  for (size_t i = 0; i < _toolsCountTexts.size(); ++i) {
    _toolsCountTexts[i]->text = std::to_string(BingoDataMannager::GetToolsCount(_goodsTypeList.at(i)));
  }
}

SpriteRef PowerUpShop::IconOfKind(int index) {
  // The icons are numbered in the inventory's order, which the older screen does not follow.
  const auto& kinds = BingoDataMannager::needCalulatToolsTypes;
  const auto number = std::ranges::find(kinds, _goodsTypeList.at(index)) - kinds.begin() + 1;
  return ResourceManager::instance().LoadMulitSprite(BingoContString::commimageBundleName, "ShopingSmallIcons",
                                                     "p_" + std::to_string(number), this);
}

void PowerUpShop::OnClickToolsTipButton(int index) {
  PopupPanel::Open(toolsTips);
  if (!std::exchange(_toolsTipsUiIsInit, true)) InitToolTipUi();
  _toolsTipsScrollView->StopMovement();
  _toolsTipsScrollView->content->anchoredPosition.y = FirstTipInView(index) * _toolsTipsItemHeight;
  _toolsTipsScrollView->SetEnabled(false);
  After(kTipsClipTime, [this] { _toolsTipsScrollView->SetEnabled(true); });
}

void PowerUpShop::InitToolTipUi() {
  toolsTips->Get<Button>("Content/Close")->onClick += Bind(&PowerUpShop::OnClickToolsTipCloseButton);
  const Ref<Object> itemTemplate = _toolsTipsScrollView->Child("Viewport/Content/Item");
  _toolsTipsItemHeight = itemTemplate->Size().y;
  for (int i = 0; i < std::ssize(_goodsTypeList); ++i) CreateTipItem(itemTemplate, _goodsTypeList[i], i);
}

Ref<Object> PowerUpShop::CreateTipItem(const Ref<Object>& itemTemplate, ItemType type, int index) {
  const Json config = BingoDataMannager::GetToolConfigDataByType(ToString(type));
  Util::Log(config.Dump());
  if (config.IsNull()) return nullptr;
  const Ref<Object> item = ShowCopy(itemTemplate);
  item->Get<Text>("TipText")->text = config["descript"].Text();
  ShowAtNativeSize(item->Get<Image>("Icon"), IconOfKind(index));
  return item;
}

void PowerUpShop::OnClickToolsTipCloseButton() { PopupPanel::Close(toolsTips, kTipsClipTime); }
