/*
 * Defines the standard packs and puts their power-ups into the player's inventory. Both ways of
 * granting end in Deal, which changes the counts one by one and then saves, refreshes and syncs
 * once for the whole pack.
 */
#include "store/shop/power_up_packs.h"

#include "bingo/data/round_data.h"
#include "bingo/top_bar.h"
#include "core/counts.h"
#include "core/message_bus.h"
#include "data/player_sync.h"
#include "engine/base/random.h"

namespace {

GoodCantant Contents(std::span<const ItemType> kinds, int count) { return {{kinds.begin(), kinds.end()}, count}; }

void Deal(const std::vector<ItemType>& kinds, int count, int first) {
  // The index wraps: with three kinds, a count of 4 and a start at 2, the kinds served are 2, 0, 1
  // and 2.
  for (int i = 0; i < count; ++i) BingoDataMannager::ChangeToolsCount(kinds[(first + i) % kinds.size()], 1, false);
  BingoDataMannager::SaveToolsData();
  TopBarCtrl::RefreshCurrent();
  MessageManger::SendMessage(ProjectMessage::PowerCountChange);
  PlayerDataManager::instance().SyncC2S_UserBaseData();
}

}  // namespace

void BingoTimeGood::GrantInTurn() const {
  Deal(cantant.types, cantantCount * cantant.allCount, Random::Range(0, static_cast<int>(cantant.types.size())));
}

void BingoTimeGood::GrantEqually() const {
  const int kinds = static_cast<int>(cantant.types.size());
  // Integer division runs first, so 9 over four kinds deals 8. The pack must name at least one
  // kind.
  Deal(cantant.types, cantantCount * cantant.allCount / kinds * kinds, 0);
}

bool BingoTimeGood::Fits() const {
  return std::ranges::all_of(cantant.types, [this](ItemType kind) {
    // Widened before multiplying, so the product cannot overflow an int.
    return Counts::Holds(BingoDataMannager::GetToolsCount(kind), int64_t{cantantCount} * cantant.allCount);
  });
}

std::vector<BingoTimeGood> StandardPacks() {
  using namespace BingoDataMannager;
  // Each id must equal its position, because the shops look a pack up by using the id as an index.
  return {{0, CostType::Coin, 3000, Contents(basicTools, 9)},
          {1, CostType::Coin, 6000, Contents(RareTools, 9)},
          {2, CostType::Dollar, 2.99f, Contents(SuperTools, 12)},
          {3, CostType::Dollar, 5.99f, Contents(EpicTools, 12)}};
}
