/*
 * Turns table rows into pairs of item and count, and lets a dialog draw them, fly them and grant
 * them. These three steps are independent of each other, so the dialog chooses their order, and a
 * reward can be shown or flown without being granted.
 */
#include "lobby/rewards/reward.h"

#include "bingo/card/cell.h"
#include "bingo/data/round_data.h"
#include "bingo/top_bar.h"
#include "core/counts.h"
#include "data/player_global_data.h"
#include "ui/animation/flying_objects.h"
#include "ui/copies.h"

Reward Reward::Of(const RewardItem& row) { return {ItemTypeFromName(row.type).value_or(ItemType::None), row.count}; }

std::vector<Reward> Reward::AllOf(const std::vector<RewardItem>& rows) {
  std::vector<Reward> rewards;
  // Keeps order and length, so reward i always belongs to row i.
  std::ranges::transform(rows, std::back_inserter(rewards), Of);
  return rewards;
}

void Reward::Grant() const {
  if (count <= 0) return;
  // Experience has no counter of its own: a round's results add it, or the lobby when they were cut short.
  if (type == ItemType::Xp) {
    PlayerGlobalData::SetPlayerXpNumber(Counts::SaturatingAdd(PlayerGlobalData::PlayerXpNumber(), count));
  }
  BingoDataMannager::ChangeCountByType(type, count, true);
}

void Reward::ShowOn(const Ref<Image>& icon, const Ref<Text>& amount, const std::string& prefix) const {
  icon->SetActive(type != ItemType::None);
  if (type != ItemType::None) ShowAtNativeSize(icon, BingoGirdNode::LoadSpriteByType(type));
  // The count is written even for `None`, whose icon is hidden.
  amount->text = prefix + std::to_string(count);
  if (const Ref<Object> tag = icon->object()->Parent()->Find("PowerUp"))
    tag->SetActive(BingoDataMannager::IsPowerUp(type));
}

bool Reward::Fly(const Ref<Object>& icon, const Ref<Object>& counter, const Ref<Object>& parent,
                 Action<> onLanded) const {
  constexpr int kMostCopies = 5;
  constexpr float kFlightTime = 1;
  constexpr float kInterval = 0.2f;
  constexpr float kLandingScale = 0.8f;
  // Checked before `onLanded` is moved away; on false the caller has to run its own landing
  // action.
  if (!icon || !counter || count <= 0) return false;
  // A count of 3 sends 3 copies, a count of 50 sends 5.
  FlyObjManager::ShowFlyObj(icon, icon->Position(), counter->Position(), Vec3{kLandingScale}, kFlightTime, kInterval,
                            std::min(count, kMostCopies), nullptr, std::move(onLanded), parent);
  return true;
}

void ShowRewards(const Ref<Object>& list, const std::vector<Reward>& rewards, const std::string& prefix) {
  for (int i = 0; i < list->ChildCount(); ++i) {
    const Ref<Object> line = list->ChildAt(i);
    line->SetActive(i < std::ssize(rewards));
    // An active line has i below the reward count, so the index is in range. Rewards beyond the
    // last child are not drawn.
    if (line->ActiveSelf()) rewards[i].ShowOn(line->Get<Image>("#0"), line->Get<Text>("#1"), prefix);
  }
}

Ref<Object> CounterOf(ItemType type) {
  const auto bar = TopBarCtrl::instance();
  return bar ? bar->GetIconByType(type) : nullptr;
}
