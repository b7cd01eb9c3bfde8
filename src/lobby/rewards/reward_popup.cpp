/*
 * Takes a single reward through a timed course: it is drawn, flies after a delay, and on landing
 * is paid, after which the button appears and the callback runs. The promise made before the
 * opening is settled only at the landing.
 */
#include "lobby/rewards/reward_popup.h"

#include "core/scheduler.h"
#include "data/player_sync.h"
#include "lobby/rewards/promised_rewards.h"
#include "ui/animation/clip_playback.h"

REGISTER_COMPONENT(RewardMessageBox);

namespace {

constexpr float kFlightDelay = 1;
constexpr float kSlowCloseTime = 1;

// The two tool types share the counters of plain diamonds and coins. Types without a target here
// get null, so that `Fly` declines and the reward lands without a flight.
Ref<Object> TargetOf(ItemType type) {
  using enum ItemType;
  if (type == Diamond || type == DiamondTool) return CounterOf(Diamond);
  if (type == Coin || type == CoinTool) return CounterOf(Coin);
  return type == Key || type == Power ? CounterOf(type) : nullptr;
}

}  // namespace

RewardMessageBox::RewardMessageBox() : RewardDialog(UITypeDefine::RewardMessageBox, kSlowCloseTime) {}

void RewardMessageBox::ShowAndSendReward(ItemType type, int count, Action<> callback, const std::string& tipString,
                                         bool isGetReward) {
  if (count <= 0) return;
  if (isGetReward) PromisedRewards::Add({type, count});
  OpenInTurn<RewardMessageBox>(UITypeDefine::RewardMessageBox, [=](RewardMessageBox& popup) {
    // Has to precede `Present`, which copies the flag into the landing action.
    popup.isGetReward = isGetReward;
    popup.Present({type, count}, tipString, callback);
  });
}

void RewardMessageBox::Awake() {
  _rewardIcon = Get<Image>("Content/RewardItem/icon");
  _sureButton = Child("Content/Sure");
  // Stays hidden until the landing, so the player cannot use it to close the popup before the
  // reward is paid.
  _sureButton->SetActive(false);
  DismissOn("Content/Sure");
}

void RewardMessageBox::Present(Reward reward, const std::string& tipString, Action<> callback) {
  PopIn();
  reward.ShowOn(_rewardIcon, Get<Text>("Content/RewardItem/count"));
  Get<Text>("Content/TipText")->text = tipString;

  // Unbound, because the reward is the player's even if the popup is closed from outside.
  const Ref<RewardMessageBox> self = this;
  const Action<> land = [self, reward, callback, grants = isGetReward] {
    if (grants) PromisedRewards::Pay(reward);
    if (self) self->ShowSureButton();
    callback();
  };
  const auto takeOff = [self, reward, land] {
    // Lands directly when the popup is gone or nothing can fly. `StartFlyIcon` receives a copy of
    // `land`, so the original can still be called after it returns false.
    if (!self || !self->StartFlyIcon(reward, land)) land();
  };
  SchudleManger::instance().Schudle(takeOff, kFlightDelay);
}

bool RewardMessageBox::StartFlyIcon(Reward reward, Action<> onLanded) const {
  return reward.Fly(_rewardIcon->object(), TargetOf(reward.type), object(), std::move(onLanded));
}

void RewardMessageBox::ShowSureButton() const {
  _sureButton->SetActive(true);
  AnimationExtent::OrderPlay(_sureButton->TryGet<Animation>());
}

void RewardMessageBox::OnClosing() {
  // The button appears only after the payment, so a popup closed with it syncs data that include
  // the reward.
  if (isGetReward) PlayerDataManager::instance().SyncC2S_UserBaseData();
}
