#pragma once

#include <vector>

#include "lobby/rewards/reward_dialog.h"

/// Celebrates the level that the player has just reached: pays its two rewards, records it, and marks the room that it
/// unlocks for the new-theme notice and the lobby.
class PlayerLeveUpUICtrl : public CollectDialog {
 public:
  PlayerLeveUpUICtrl()
      : CollectDialog(UITypeDefine::PlayerUpLevelUI, "Content/Reward/RewardList", "Content/Reward/Collect") {}

  /// Draws the rewards of the level reached and owes them at once, so that they reach the disk with the level when
  /// the caller holds both in one save; the popup shows them in its turn. `callbck` runs once the popup has closed.
  static void Show(Action<> callbck = nullptr);

 private:
  void Awake() override;
  void Start() override;
  void Appear() const;
  Action<> Pay(Reward reward) const override;
  static void CheckHavelevelOpen(int playerLevel);

  /// Owed as the popup was asked for.
  std::vector<Reward> m_Rewards;
};
