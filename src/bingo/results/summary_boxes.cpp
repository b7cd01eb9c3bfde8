// The part of the results screen that opens the round's boxes, for one key each.

#include "bingo/card/cell.h"
#include "bingo/data/round_data.h"
#include "bingo/results/round_winnings.h"
#include "bingo/results/summary.h"
#include "bingo/top_bar.h"
#include "core/catalogues/constants.h"
#include "core/common_tools.h"
#include "core/counts.h"
#include "data/player_global_data.h"
#include "data/tables/game_tables.h"
#include "engine/widgets/button.h"
#include "lobby/rewards/promised_rewards.h"
#include "resources/sound_manager.h"
#include "store/shop/top_up_screen.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/linear_tween.h"
#include "ui/copies.h"

using BingoDataMannager::getBoxForNowBureau;

namespace {

constexpr float kShakeTime = 1.5f;
/// An item that stays out of the list fades after the first time; all are paid after the second.
constexpr float kItemFadeTime = 1.5f;
// Longer than kItemFadeTime, so an item that fades is gone from the screen by the time it is paid.
constexpr float kItemShowTime = 2;
// Covers one box from start to end: kItemShowTime and one flight, 2 + 1 = 3 seconds. ShowBoxReward
// waits this long instead of awaiting each box's routine, so a longer show or flight needs a
// longer wait here.
constexpr float kRewardTime = 3;

ItemType GetOpenBoxDataItemType(const OpenBoxDataItem& item) { return BingoDataMannager::ToolsKeyToType(item.type); }

// Keeps the order of the items, so an index drawn from the weights is also an index into the
// items.
std::vector<float> GetProbalitiy(const std::vector<OpenBoxDataItem>& items) {
  std::vector<float> weights;
  for (const OpenBoxDataItem& item : items) weights.push_back(item.probability);
  return weights;
}

int GetOpenBoxGetAllByType(const std::vector<OpenBoxDataItem>& openItems, ItemType targetType) {
  int total = 0;
  for (const OpenBoxDataItem& item : openItems) total += GetOpenBoxDataItemType(item) == targetType ? item.count : 0;
  return total;
}

}  // namespace

// Child 0 of the list is the template that ShowOpenBox copies, so box 0 is child 1.
Ref<Object> BingoSumaryCtrl::BoxAt(int index) const { return _boxPart->Child("BoxList")->ChildAt(index + 1); }

Routine BingoSumaryCtrl::OpenBox() {
  const OpenBoxData* row = TableDataMannager::instance().GetTableOneRowData<OpenBoxData>(
      [](const OpenBoxData& box) { return box.level == PlayerGlobalData::gameNowPlayTypeLevel; });
  // Without boxes, or without a table row for this level, the step ends before anything is shown.
  if (getBoxForNowBureau == 0 || !row) co_return;
  m_BoxItems = GetOpenBoxCanUseItems(row->openItems);
  if (m_BoxItems.empty()) co_return;

  // The button handlers only set m_BoxChoice, and the loop below looks at it once a frame. A
  // player who is short of keys leaves it undecided, so the wait goes on behind the shop.
  ShowOpenBox();
  while (m_BoxChoice == BoxChoice::Undecided) co_await NextFrame();
  if (m_BoxChoice == BoxChoice::Open) co_await OpenAllBoxes();
  _boxPart->SetActive(false);
}

void BingoSumaryCtrl::ShowOpenBox() {
  _nowRewardText->SetActive(false);
  _boxPart->SetActive(true);
  _boxPart->Get<Button>("Cancel")->onClick += Bind(&BingoSumaryCtrl::OnClickOpenBoxCancel);
  _boxPart->Get<Button>("Open")->onClick += Bind(&BingoSumaryCtrl::OnClickBoxOpen);
  _boxPart->Get<Text>("Open/Needkey")->text = std::to_string(getBoxForNowBureau);
  for (int i = 0; i < getBoxForNowBureau; ++i) {
    AnimationExtent::OrderPlay(ShowCopy(_boxPart->Child("BoxList/#0"))->Get<Animation>("Box"));
  }
}

void BingoSumaryCtrl::ShowBoxOprationButton(bool isShow) {
  _boxPart->Child("Cancel")->SetActive(isShow);
  _boxPart->Child("Open")->SetActive(isShow);
}

void BingoSumaryCtrl::OnClickOpenBoxCancel() {
  ShowBoxOprationButton(false);
  m_BoxChoice = BoxChoice::Cancel;
}

void BingoSumaryCtrl::OnClickBoxOpen() {
  // A second click would draw more contents on top of the first and take the keys again.
  if (m_BoxChoice != BoxChoice::Undecided) return;
  // The choice stays undecided and the buttons stay up, so the player can buy keys and press Open
  // again.
  if (BingoDataMannager::playerNowkeyCount() < getBoxForNowBureau)
    return GameChargeUICtrl::Show(GameChargeUICtrl::Keys);
  // The contents are drawn first because the debt is made out of them. The choice is set last, so
  // the boxes start to open only after the keys are spent and the contents owed.
  DrawBoxContents();
  SpendKeysOnContents();
  TopBarCtrl::RefreshCurrent();
  ShowBoxOprationButton(false);
  m_BoxChoice = BoxChoice::Open;
}

void BingoSumaryCtrl::DrawBoxContents() {
  const std::vector<float> weights = GetProbalitiy(m_BoxItems);
  // The round's own pieces are owed already, and reach the picture after the boxes.
  std::vector<int> missing = GetMapStateDataIndex(false);
  std::erase_if(missing, [](int piece) { return CommonTools::Contains(RoundWinnings::Pieces(), piece); });
  // Shuffled once; each box then cuts its share off the end, which makes the pieces random without
  // another draw.
  CommonTools::RandomConfuseList(missing);
  for (int i = 0; i < getBoxForNowBureau; ++i) {
    BoxContent& content = m_BoxContents.emplace_back();
    // The bonus and the kind of power-up are settled here, once, so that the debt, the picture and
    // the payment all use the same item.
    content.item = DealSpecilType(m_BoxItems.at(CommonTools::RandomGetIndexByProbability(weights)));
    if (GetOpenBoxDataItemType(content.item) != ItemType::Map) continue;
    // The pieces are chosen now, so that the debt names them: placing them twice places nothing more.
    const int placed = std::clamp(content.item.count, 0, static_cast<int>(missing.size()));
    // With 5 pieces missing, a box of 3 takes the last 3 and leaves 2, a second box of 3 is cut
    // down to those 2, and a third gets none. No piece can be in two boxes.
    content.pieces.assign(missing.end() - placed, missing.end());
    missing.resize(missing.size() - placed);
  }
}

void BingoSumaryCtrl::SpendKeysOnContents() {
  std::vector<PromisedRewards::Owed> owed;
  int xp = 0;
  for (const BoxContent& content : m_BoxContents) {
    const ItemType type = GetOpenBoxDataItemType(content.item);
    if (type == ItemType::Xp) {
      Counts::Add(xp, content.item.count);  // Paid all together, for one level check.
    } else if (type == ItemType::Map) {
      // A box drawn after the missing pieces ran out has nothing to owe.
      if (!content.pieces.empty()) owed.push_back(PromisedRewards::Pieces(*nowlevelPlazzRecoder, content.pieces));
    } else if (content.item.count > 0) {
      owed.push_back({{type, content.item.count}, std::nullopt});
    }
  }
  // Boxes with 10 and 20 experience owe a single 30, the sum that CheckOpenBoxIsLevelUp later
  // takes.
  if (xp > 0) owed.push_back({{ItemType::Xp, xp}, std::nullopt});
  // What the boxes hold is the player's from the moment the keys are gone.
  PromisedRewards::Owe(owed, [] {
    BingoDataMannager::SetPlayerNowkeyCount(BingoDataMannager::playerNowkeyCount() - getBoxForNowBureau);
  });
}

// Works on its own copy, so the table's row keeps its pieces. The result may be empty, in which
// case OpenBox offers no boxes.
BingoSumaryCtrl::BoxContents BingoSumaryCtrl::GetOpenBoxCanUseItems(BoxContents items) const {
  const auto isPiece = [](const OpenBoxDataItem& item) { return GetOpenBoxDataItemType(item) == ItemType::Map; };
  if (nowlevelPlazzRecoder->isReward) std::erase_if(items, isPiece);
  return items;
}

// The bonus goes on top of the table's count: an XpTool item of 2 on a level with a toolXp of 5
// becomes 7. The type is read once, at the start, so what replaces "Power" keeps its count and
// gets no bonus.
OpenBoxDataItem BingoSumaryCtrl::DealSpecilType(OpenBoxDataItem item) {
  const ItemType type = GetOpenBoxDataItemType(item);
  if (type == ItemType::DiamondTool) item.count += BingoDataMannager::LevelRules().toolDiamon;
  if (type == ItemType::XpTool) item.count += BingoDataMannager::LevelRules().toolXp;
  if (type == ItemType::Power) {
    const auto& kinds = BingoDataMannager::needCalulatToolsTypes;
    item.type = ToString(kinds[Random::Range(0, static_cast<int>(kinds.size()))]);
  }
  return item;
}

Routine BingoSumaryCtrl::OpenAllBoxes() {
  for (int i = 0; i < std::ssize(m_BoxContents); ++i) AnimationExtent::OrderPlay(BoxAt(i)->Get<Animation>());
  co_await Seconds(kShakeTime);
  SoundManager::instance().PlayEffectSound(BingoContString::sf_open_chest);
  co_await ShowBoxReward();
}

Routine BingoSumaryCtrl::ShowBoxReward() {
  BoxContents openItems;
  for (int i = 0; i < std::ssize(m_BoxContents); ++i) {
    const BoxContent& content = m_BoxContents[i];
    // Started without waiting, so that all boxes show their items at the same time.
    StartRoutine(ShowGetType(GetOpenBoxDataItemType(content.item), content.item.count, BoxAt(i), content.pieces));
    openItems.push_back(content.item);
  }
  co_await Seconds(kRewardTime);
  // Experience and puzzle are checked once for all boxes, after the flights, so a level-up or a
  // finished puzzle does not interrupt them.
  co_await CheckOpenBoxIsLevelUp(GetOpenBoxGetAllByType(openItems, ItemType::Xp));
  co_await CheckMapIsCollectFish(GetOpenBoxGetAllByType(openItems, ItemType::Map));
}

// Puzzle pieces have a figure too, but are left out: they fly to the picture by way of
// ShowOtherFly, not into the list.
std::optional<BingoSumaryCtrl::Figure> BingoSumaryCtrl::FlyTypeOf(ItemType type) {
  if (type == ItemType::Coin) return Figure::Coin;
  if (type == ItemType::Diamond) return Figure::Diamond;
  if (type == ItemType::Xp) return Figure::Xp;
  return std::nullopt;
}

// The box and the pieces are taken by value because the routine suspends and goes on after the
// call that started it has returned.
Routine BingoSumaryCtrl::ShowGetType(ItemType type, int count, Ref<Object> box, std::vector<int> pieces) {
  ShowOpenBoxFlyObj(type, count, box);
  co_await Seconds(kItemShowTime);
  if (const auto figure = FlyTypeOf(type)) {
    co_await ShowFlyObjType(*figure, count, box);
  } else {
    ShowOtherFly(type, count, box, pieces);
  }
}

void BingoSumaryCtrl::ShowOtherFly(ItemType type, int count, const Ref<Object>& box, const std::vector<int>& pieces) {
  if (type == ItemType::Map) return ShowOpenBoxFlyMap(pieces, box);
  // Keys and power-ups were owed when the keys were spent; this pays that debt.
  PromisedRewards::Pay({type, count});
}

void BingoSumaryCtrl::ShowOpenBoxFlyObj(ItemType type, int count, const Ref<Object>& box) {
  const Ref<Object> copy = ShowCopy(_boxPart->Child("IconAndTextFly"), box, box->Position());
  // ShowFlyObjType finds the copy under its box by this name.
  copy->name = "flyObj";
  ShowAtNativeSize(copy->Get<Image>("Icon"), BingoGirdNode::LoadSpriteByType(type));
  copy->Get<Text>("Icon/AddNumber")->text = std::to_string(count);
  // An item bound for the list must outlast the fade, since ShowFlyObjType moves it only after
  // kItemShowTime. The others are destroyed after 1.5 seconds.
  const bool stays = FlyTypeOf(type).has_value();
  AnimationExtent::OrderPlay(copy->Get<Animation>("Icon"), stays ? "OpenRewardNotDisper" : "OpenReward");
  if (!stays) DestroyAfter(copy, kItemFadeTime);
}

Routine BingoSumaryCtrl::ShowFlyObjType(Figure figure, int count, Ref<Object> box) {
  // The figure grows at once, but the list shows the new amount only when the icon lands.
  AmountOf(figure) = Counts::SaturatingAdd(AmountOf(figure), count);
  if (figure != Figure::Xp) Grant(figure, count);  // All boxes' experience is granted together, for one level check.
  const Ref<Object> icon = box->Child("flyObj/Icon");
  icon->Child("AddNumber")->SetActive(false);
  LinerTween::LinerMoveTo(icon, ListIcon(figure)->Position(), flytime);
  co_await Seconds(flytime);
  icon->SetActive(false);
  ShowAmount(figure);
}

Routine BingoSumaryCtrl::CheckOpenBoxIsLevelUp(int xp) {
  constexpr float kLeastShownGain = 0.02f;
  // Read before the experience is added, as the bar's starting point.
  const float start = PlayerGlobalData::GetLevelProgress();
  // The experience is added only if its debt could be taken, so the same debt is not paid twice.
  if (xp != 0 && PromisedRewards::Take({ItemType::Xp, xp})) {
    PlayerGlobalData::SetPlayerXpNumber(Counts::SaturatingAdd(PlayerGlobalData::PlayerXpNumber(), xp));
  }
  TopBarCtrl::RefreshCurrent();
  if (xp == 0) co_return;
  // A small gain still moves the bar visibly: from 0.50 to a true 0.505, it runs to 0.52.
  const float end = std::max(PlayerGlobalData::GetLevelProgress(), start + kLeastShownGain);
  co_await ShowHeadAnimation(start, end);
  co_await CheckPlayerCanlevelUp();
}

// `pieces` is what the boxes drew; with none drawn, or the reward already taken, there is no
// completion to look for.
Routine BingoSumaryCtrl::CheckMapIsCollectFish(int pieces) {
  if (pieces != 0 && !nowlevelPlazzRecoder->isReward) co_await CheckMapCollect();
}
