/*
 * Sells the standard packs on a page and also grants them without one. On the page, Awake wires
 * the buttons and the shared base calls Deliver after payment; for a purchase nobody waits for,
 * PurchasePowerups finds the pack by its goods id.
 */
#include "store/shop/power_up_page.h"

#include "bingo/data/round_data.h"
#include "core/util.h"
#include "data/player_global_data.h"
#include "store/purchases/goods.h"

REGISTER_COMPONENT(BingoShopMainUICtrl);

namespace {

constexpr int kSuperPack = 2;
constexpr int kEpicPack = 3;

}  // namespace

BingoShopMainUICtrl::BingoShopMainUICtrl()
    : PowerUpShop({BingoDataMannager::needCalulatToolsTypes.begin(), BingoDataMannager::needCalulatToolsTypes.end()}) {}

void BingoShopMainUICtrl::Describe(Schema& schema) {
  PowerUpShop::Describe(schema);
  schema.Field("goodsList", goodsList).Field("toolsTips", toolsTips).Field("_toolsCountTexts", _toolsCountTexts);
}

void BingoShopMainUICtrl::Awake() {
  InitGoods();
  std::vector<Ref<Object>> buyButtons;
  // The order of the children decides which pack a button buys: the third one buys pack 2.
  for (const Ref<Object>& pack : goodsList->Children()) buyButtons.push_back(pack->ChildAt(0));
  Wire(std::move(buyButtons), Child("Buttons"));
}

std::string BingoShopMainUICtrl::GoodIdToStroeId(int goodId) {
  // Pack 2 is goods 19 and pack 3 is goods 20; the coin packs have no store id.
  if (goodId == kSuperPack) return std::to_string(Goods::kSuperPowerUps);
  return goodId == kEpicPack ? std::to_string(Goods::kEpicPowerUps) : "";
}

void BingoShopMainUICtrl::Deliver(const BingoTimeGood& good) {
  if (good.costType == CostType::Dollar) PlayerGlobalData::SetPlayerBuyRemoveAd(1);
  PlaySucess(good.goodId);
}

void BingoShopMainUICtrl::PlaySucess(int goodId) {
  PlaySucess(Pack(goodId));
  UpdateToolsCount();
}

bool BingoShopMainUICtrl::CanHold(int iapId) {
  // A list of its own, so the check works before any page has filled m_allGoods and leaves that
  // list alone.
  const std::vector<BingoTimeGood> packs = StandardPacks();
  return std::ranges::all_of(packs, [iapId](const BingoTimeGood& good) {
    return GoodIdToStroeId(good.goodId) != std::to_string(iapId) || good.Fits();
  });
}

void BingoShopMainUICtrl::PurchasePowerups(int iapId) {
  Util::Log("PurchasePowerups: " + std::to_string(iapId));
  // Filled here because no page may have been opened yet, and an empty list would grant nothing.
  InitGoods();
  for (const BingoTimeGood& good : m_allGoods) {
    if (GoodIdToStroeId(good.goodId) == std::to_string(iapId)) PlaySucess(good);
  }
}
