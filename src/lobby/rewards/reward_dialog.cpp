/*
 * Lets popups that share a key take turns, and carries out the collecting of a reward list. A
 * click pays each reward before its icon takes off, so what remains for the landing is the action
 * that `Pay` returned and the closing.
 */
#include "lobby/rewards/reward_dialog.h"

#include "bingo/top_bar.h"
#include "core/scheduler.h"
#include "engine/widgets/button.h"

void RewardDialog::OnDestroy() {
  // The first of these to find a popup untaken fills it; the others queue again on that one.
  for (const Action<>& open : m_Waiting) SchudleManger::instance().NextFrame(open);
}

void CollectDialog::Awake() { OnClick(m_ButtonPath, Bind(&CollectDialog::OnClickCollect)); }

void CollectDialog::Offer(std::vector<Reward> rewards, const std::string& prefix) {
  rewardData = std::move(rewards);
  ShowRewards(Child(m_ListPath), rewardData, prefix);
}

void CollectDialog::OnClickCollect() {
  // A second click finds the button already disabled and pays nothing.
  if (!std::exchange(Get<Button>(m_ButtonPath)->interactable, false)) return;
  const Action<> close = MakeCloser();
  bool anyFlies = false;
  for (int i = 0; i < std::ssize(rewardData); ++i) {
    const Reward& reward = rewardData[i];
    const Action<> onLanded = Pay(reward);
    const Ref<Object> icon = Child(m_ListPath)->Find("#" + std::to_string(i) + "/#0");
    const bool flies = reward.Fly(icon, CounterOf(reward.type), object(), [onLanded, close] {
      onLanded();
      close();
    });
    if (!flies) onLanded();
    anyFlies |= flies;
  }
  if (!anyFlies) close();
}

Action<> CollectDialog::MakeCloser() {
  // Copies `callback`, because this may run when the popup no longer exists.
  const auto finish = [then = callback] {
    TopBarCtrl::RefreshCurrent();
    then();
  };
  return [self = Ref(this), finish, done = false]() mutable {
    if (std::exchange(done, true)) return;
    self ? self->Dismiss(finish) : finish();
  };
}
