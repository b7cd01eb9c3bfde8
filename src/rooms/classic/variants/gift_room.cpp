/*
 * Drops gifts down the shafts that daubed cells open, and pays a random collection of rewards when
 * two gifts have reached the bottom row. The room handles each daub: the card may create a gift,
 * lets its gifts fall and is then checked for a win. The celebration draws and credits the reward,
 * and the card shows the same collection in its opening scene before the usual effect follows. The
 * card also picks the key cells that make this win possible or rule it out.
 */
#include "rooms/classic/variants/gift_room.h"

#include <fmt/format.h>

#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "core/common_tools.h"
#include "core/counts.h"
#include "data/player_global_data.h"
#include "resources/sound_manager.h"
#include "ui/copies.h"

REGISTER_COMPONENT(ClassBingoGiftGameMainCtrl);
REGISTER_COMPONENT(ClassBingoGiftPanleCtrl);

using GiftCard = ClassBingoGiftPanleCtrl;

namespace {

OpenBoxDataItem Item(ItemType type, int count) {
  OpenBoxDataItem item;
  item.type = ToString(type);
  item.count = count;
  return item;
}

}  // namespace

// The first number of each collection is its weight in the draw; they add up to 1. GetRewardIndex
// returns a position in this order.
ClassBingoGiftGameMainCtrl::ClassBingoGiftGameMainCtrl()
    : giftRewards{{0.6f, {Item(ItemType::Coin, 100), Item(ItemType::Map, 1), Item(ItemType::XpTool, 1)}},
                  {0.3f, {Item(ItemType::Coin, 200), Item(ItemType::Diamond, 15)}},
                  {0.1f, {Item(ItemType::Coin, 300), Item(ItemType::Diamond, 20), Item(ItemType::Key, 1)}}} {}

// This cell gets its shaft without going through the daub handler, so no gift is created on it.
void ClassBingoGiftGameMainCtrl::OnStartOpration(const Card& panel, const Cell& node) {
  ClassBingoGameMainUICtrl::OnStartOpration(panel, node);
  GiftCard::OpenShaft(node);
}

// The gift is created before the gifts move, so a new one can fall on the same daub. All gifts are
// tried each time, because any daubed cell may clear the way for one waiting above.
void ClassBingoGiftGameMainCtrl::DoClassSelectRightThing(const Card& panel, const Cell& node, SelectType) {
  const Ref<GiftCard> card = panel.As<GiftCard>();
  const bool isFirstDaub = card->TakeCell(node);
  node->nodeNeedShowSelecd = false;
  card->DoSelectRightNode(node);
  GiftCard::OpenShaft(node);
  // After the gift win, daubs still open shafts, but gifts are neither created nor moved.
  if (card->getGiftCount > 0) return;
  if (isFirstDaub) card->CreateGift(node, Child("GameContent/Specil/gift"));
  card->MoveDownGifts();
  if (card->CheckGetBingo().size() < GiftCard::kGiftsToWin) return;
  card->AddBingoCount(1, BingoPanelCtrl::BingoSource::Tool);
  ++card->getGiftCount;
}

void ClassBingoGiftGameMainCtrl::ShowClassBingoEffect(const Card& panel, Action<> callback) {
  const Ref<GiftCard> card = panel.As<GiftCard>();
  const Action<> celebrate =
      Bind([this, panel, callback] { ClassBingoGameMainUICtrl::ShowClassBingoEffect(panel, callback); });
  if (card->getGiftCount == 0) return celebrate();
  SoundManager::instance().PlayEffectSound(BingoContString::sf_trip_2_win);
  // DoReward credits the reward now, before the scene shows it; the usual celebration waits for
  // the scene's end.
  card->ShowGiftOpenEffect(celebrate, DoReward());
}

// The result refers to the room's own list, where OprationSpecil may have changed the entry. What
// is credited is therefore also what the card shows, and a replaced item stays replaced for later
// draws.
const ClassBingoGiftGameMainCtrl::GiftCollection& ClassBingoGiftGameMainCtrl::DoReward() {
  GiftCollection& reward = giftRewards.at(GetRewardIndex());
  OprationSpecil(reward);
  for (const OpenBoxDataItem& item : reward.items) DoRewardByRewardItem(item);
  return reward;
}

int ClassBingoGiftGameMainCtrl::GetRewardIndex() const {
  std::vector<float> weights;
  for (const GiftCollection& reward : giftRewards) weights.push_back(reward.problit);
  return CommonTools::RandomGetIndexByProbability(weights);
}

// When this applies, the first collection becomes 100 coins, 10 diamonds and 1 XpTool.
void ClassBingoGiftGameMainCtrl::OprationSpecil(GiftCollection& reward) {
  constexpr int kDiamondsForAPiece = 10;
  if (!BingoDataMannager::nowLevelPlayerIsGetMapReward()) return;
  for (OpenBoxDataItem& item : reward.items) {
    if (item.type == ToString(ItemType::Map)) item = Item(ItemType::Diamond, kDiamondsForAPiece);
  }
}

void ClassBingoGiftGameMainCtrl::DoRewardByRewardItem(const OpenBoxDataItem& item) {
  using namespace BingoDataMannager;
  switch (ToolsKeyToType(item.type)) {
    case ItemType::Coin: Counts::Add(PlayerGlobalData::getCoinForNowBureau, item.count); break;
    case ItemType::Diamond: Counts::Add(PlayerGlobalData::getDiamonForNowBureau, item.count); break;
    case ItemType::Key: ChangeCountByType(ItemType::Key, item.count, false); break;
    case ItemType::Map: Counts::Add(getMapForNowBureau, item.count); break;
    case ItemType::XpTool:
      // XP tools are paid as points: with a toolXp of 50, two of them add 100. Widening first
      // keeps the product from overflowing an int.
      Counts::Add(PlayerGlobalData::getXpForNowBureau, int64_t{LevelRules().toolXp} * item.count);
      break;
    default: break;
  }
}

void ClassBingoGiftPanleCtrl::CreateHaveBingoNodeKeyNode() {
  for (const int column : CommonTools::RandomGet<int>({0, 1, 2, 3, 4}, kGiftsToWin))
    MarkKeyCells(gird()->GetHoriNodes(column));
  // Two full columns of five cells make ten numbers, enough to bring a gift down each.
  DoCreateUseNumbers(kGiftsToWin * vert());
}

// The four key cells lie in different columns and rows, and the column at index 0 gets none. With
// columns 2, 0, 4, 1, 3 and rows 3, 0, 4, 1 they are (0, 3), (4, 0), (1, 4) and (3, 1). Only
// column 2 is left clear, one short of the two needed.
void ClassBingoGiftPanleCtrl::CreateNoBingoNodeKeyNode() {
  std::array rows{0, 1, 3, 4};  // Not that of the free centre.
  std::array columns{0, 1, 2, 3, 4};
  CommonTools::RandomConfuseList(rows);
  CommonTools::RandomConfuseList(columns);
  for (size_t i = 0; i < rows.size(); ++i) MarkKeyCells({gird()->GetNode(columns[i + 1], rows[i])});
  DoCreateLosingNumbers();
}

// Gifts appear only in the top row. The count covers gifts created, landed or not, and stops at
// maxGiftCount.
void ClassBingoGiftPanleCtrl::CreateGift(const Cell& node, const Ref<Object>& source) {
  if (node->vert != kTopRow || nowGiftCount >= maxGiftCount) return;
  ++nowGiftCount;
  PlaceGift(node, source);
}

void ClassBingoGiftPanleCtrl::ShowGiftOpenEffect(Action<> callback, const GiftCollection& reward) {
  const Ref<Object> _giftOpenEffect = Child("GiftEffct");
  // The lambda keeps its own copy of the reward, since it runs later, when the scene reveals the
  // rewards.
  GiftObjects::Open(
      this, _giftOpenEffect, TakeLandedGifts(), [=] { ShowRewards(_giftOpenEffect->Child("Rewards"), reward); },
      callback);
}

// The first child serves as the template, copied once for each item.
void ClassBingoGiftPanleCtrl::ShowRewards(const Ref<Object>& rewardObj, const GiftCollection& reward) {
  for (const OpenBoxDataItem& item : reward.items) {
    const Ref<Object> row = ShowCopy(rewardObj->ChildAt(0));
    ShowAtNativeSize(row->Get<Image>("icon"), BingoGirdNode::LoadSpriteByType(item.type));
    row->Get<Text>("Count")->text = fmt::format("+{}", item.count);
  }
}
