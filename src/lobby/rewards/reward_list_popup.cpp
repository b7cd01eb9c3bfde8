/*
 * Records a list of rewards as promised, shows it, and redeems the promises one by one when the
 * player collects. Both public entries meet in `Show`, which makes the promises before the popup
 * has its turn. Closing then syncs the player's data.
 */
#include "lobby/rewards/reward_list_popup.h"

#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "core/common_tools.h"
#include "data/account_data.h"
#include "data/player_sync.h"
#include "lobby/rewards/promised_rewards.h"
#include "resources/sound_manager.h"

REGISTER_COMPONENT(DailyChanllengeRewardUI);

namespace {

/// So many power-ups, each of a basic or rare kind drawn with equal chance.
void GrantPowerUps(int count) {
  std::vector<ItemType> kinds(BingoDataMannager::basicTools.begin(), BingoDataMannager::basicTools.end());
  kinds.insert(kinds.end(), BingoDataMannager::RareTools.begin(), BingoDataMannager::RareTools.end());
  // Dealing 3 might give 2 of one kind and 1 of another; `Grant` ignores the kinds that got 0.
  const std::vector<int> dealt = CommonTools::RandomDeal(count, static_cast<int>(kinds.size()));
  for (size_t i = 0; i < kinds.size(); ++i) Reward{kinds[i], dealt[i]}.Grant();
}

}  // namespace

void DailyChanllengeRewardUI::ShowUI(const std::vector<RewardItem>& data, const std::string& text, Action<> callback,
                                     const std::string& smalltitle) {
  Show(data, {}, text, callback, smalltitle);
}

void DailyChanllengeRewardUI::ShowEarned(const std::vector<RewardItem>& data, const std::function<void()>& earned,
                                         const std::string& text) {
  Show(data, earned, text, nullptr, "");
}

void DailyChanllengeRewardUI::Show(const std::vector<RewardItem>& data, const std::function<void()>& earned,
                                   const std::string& text, Action<> callback, const std::string& smalltitle) {
  // Returns ahead of the promise, so for an empty list neither `earned` nor `callback` runs.
  if (data.empty()) return;
  const std::vector<Reward> rewards = Reward::AllOf(data);
  // Comes before the opening, because the popup may have to wait behind another one.
  PromisedRewards::Add(rewards, earned);
  OpenInTurn<DailyChanllengeRewardUI>(UITypeDefine::DailyChallengeRewardUI, [=](DailyChanllengeRewardUI& popup) {
    popup.Offer(rewards, "+ ");
    popup.callback = callback;
    popup.Get<Text>("Content/BackGround/TipText")->text = text;
    popup.Get<Text>("Content/BackGround/SmallTitle")->text = smalltitle;
  });
}

// Overrides `Start` and not `Awake`, which leaves the base's binding of the collect button in
// place.
void DailyChanllengeRewardUI::Start() {
  PopIn();
  SoundManager::instance().PlayEffectSound(BingoContString::sf_level_up);
}

Action<> DailyChanllengeRewardUI::Pay(Reward reward) const {
  // Taking the promise and granting the reward form one write, so that neither is stored without
  // the other.
  AccountDataManager::SaveTogether([&reward] {
    // Without an open promise for this reward nothing is granted.
    if (!PromisedRewards::Take(reward)) return;
    reward.type == ItemType::Power ? GrantPowerUps(reward.count) : reward.Grant();
  });
  return nullptr;
}

void DailyChanllengeRewardUI::OnClosing() { PlayerDataManager::instance().SyncC2S_UserBaseData(); }
