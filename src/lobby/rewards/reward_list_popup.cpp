#include "lobby/rewards/reward_list_popup.h"

#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "data/player_sync.h"
#include "engine/base/random.h"
#include "lobby/rewards/promised_rewards.h"
#include "resources/sound_manager.h"

REGISTER_COMPONENT(DailyChanllengeRewardUI);

namespace {

ItemType DrawPowerUp() {
  using BingoDataMannager::basicTools, BingoDataMannager::RareTools;
  const int basicCount = basicTools.size();
  const int drawn = Random::Range(0, basicCount + static_cast<int>(RareTools.size()));
  return drawn < basicCount ? basicTools[drawn] : RareTools[drawn - basicCount];
}

}  // namespace

void DailyChanllengeRewardUI::ShowUI(const std::vector<RewardItem>& data, const std::string& text, Action<> callback,
                                     const std::string& smalltitle) {
  if (data.empty()) return;
  const std::vector<Reward> rewards = Reward::AllOf(data);
  PromisedRewards::Add(rewards);
  OpenInTurn<DailyChanllengeRewardUI>(UITypeDefine::DailyChallengeRewardUI, [=](DailyChanllengeRewardUI& popup) {
    popup.Offer(rewards, "+ ");
    popup.callback = callback;
    popup.Get<Text>("Content/BackGround/TipText")->text = text;
    popup.Get<Text>("Content/BackGround/SmallTitle")->text = smalltitle;
  });
}

void DailyChanllengeRewardUI::Start() {
  PopIn();
  SoundManager::instance().PlayEffectSound(BingoContString::sf_level_up);
}

Action<> DailyChanllengeRewardUI::Pay(Reward reward) const {
  if (!PromisedRewards::Take(reward)) return nullptr;
  if (reward.type == ItemType::Power) {
    for (int i = 0; i < reward.count; ++i) Reward{DrawPowerUp(), 1}.Grant();
  } else {
    reward.Grant();
  }
  return nullptr;
}

void DailyChanllengeRewardUI::OnClosing() { PlayerDataManager::instance().SyncC2S_UserBaseData(); }
