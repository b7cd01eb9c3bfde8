/*
 * Turns a paid goods id into what the player gets, with no screen needed. The ids run in three
 * blocks of six, for coins, diamonds and keys; PurchaseSuccess picks the block, takes off its
 * first id and hands the remaining row to that block's grant. A grant changes the stored count
 * before it sends its messages, so the total sent is the new one. CanHold reads the same tables
 * but changes nothing.
 */
#include <array>

#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "core/counts.h"
#include "core/message_bus.h"
#include "core/util.h"
#include "data/player_global_data.h"
#include "data/player_sync.h"
#include "store/purchases/goods.h"
#include "store/shop/top_up_screen.h"

namespace {

using Amounts = std::array<int, Goods::kSizes>;

constexpr Amounts kCoins{240000, 166000, 50000, 21000, 10000, 5000};
constexpr Amounts kDiamonds{24000, 16600, 5000, 2100, 1000, 500};
constexpr Amounts kKeys{480, 200, 66, 30, 15, 5};

bool IsRow(int id) { return id >= 0 && id < Goods::kSizes; }

}  // namespace

bool GameChargeUICtrl::CanHold(int IAPGoodsID) {
  // Each block starts at a multiple of kSizes, so the remainder is the row: id 8 gives row 2,
  // which is 5000 diamonds. A negative id gives no usable row, so the range test has to come
  // before a table is read.
  const int row = IAPGoodsID % Goods::kSizes;
  if (IAPGoodsID < 0 || IAPGoodsID >= Goods::kRemoveAds) return true;
  if (IAPGoodsID < Goods::kFirstDiamonds) return Counts::Holds(PlayerGlobalData::PlayerCoinCount(), kCoins[row]);
  if (IAPGoodsID < Goods::kFirstKeys) return Counts::Holds(PlayerGlobalData::PlayerDiamonCount(), kDiamonds[row]);
  return Counts::Holds(BingoDataMannager::playerNowkeyCount(), kKeys[row]);
}

int GameChargeUICtrl::PurchaseSuccess(int IAPGoodsID) {
  Util::Log("PurchaseSuccess: " + std::to_string(IAPGoodsID));
  RemoveAdsSuccess();
  // The removal of ads, id 18, reaches the key branch as row 6, which IsRow refuses, so it adds
  // nothing and returns 0.
  const int amount = IAPGoodsID < Goods::kFirstDiamonds ? BuyCoinAdd(IAPGoodsID)
                     : IAPGoodsID < Goods::kFirstKeys   ? BuyDiamonAdd(IAPGoodsID - Goods::kFirstDiamonds)
                                                        : BuyKeyAdd(IAPGoodsID - Goods::kFirstKeys);
  PlayerEventRcoder::InserBuySomeThing(1, std::to_string(IAPGoodsID));
  return amount;
}

void GameChargeUICtrl::RemoveAdsSuccess() {
  PlayerGlobalData::SetPlayerBuyRemoveAd(1);
  PlayerDataManager::instance().SyncC2S_UserDetail();
}

int GameChargeUICtrl::BuyCoinAdd(int id) {
  if (!IsRow(id)) return 0;
  PlayerGlobalData::ChanageCoin(kCoins[id], true);
  BingoCommonFunction::SendPlayerDataUpdateIntMessage(BingoContString::S2C_Coin, PlayerGlobalData::PlayerCoinCount());
  return kCoins[id];
}

int GameChargeUICtrl::BuyDiamonAdd(int id) {
  if (!IsRow(id)) return 0;
  PlayerGlobalData::ChangeDiamon(kDiamonds[id], true);
  BingoCommonFunction::SendPlayerDataUpdateIntMessage(BingoContString::S2C_Diamon,
                                                      PlayerGlobalData::PlayerDiamonCount());
  return kDiamonds[id];
}

int GameChargeUICtrl::BuyKeyAdd(int id) {
  if (!IsRow(id)) return 0;
  BingoDataMannager::ChangeCountByType(ItemType::Key, kKeys[id]);
  // This message carries the keys added, while the next one carries the new total.
  MessageManger::SendMessage(ProjectMessage::KeyCountChange, kKeys[id]);
  BingoCommonFunction::SendPlayerDataUpdateIntMessage(BingoContString::S2C_Key, BingoDataMannager::playerNowkeyCount());
  return kKeys[id];
}
