#pragma once

#include "lobby/rewards/reward_dialog.h"

/// Shows several rewards and grants them when they are collected: for the daily tasks, and for ranks.
class DailyChanllengeRewardUI : public CollectDialog {
 public:
  DailyChanllengeRewardUI()
      : CollectDialog(UITypeDefine::DailyChallengeRewardUI, "Content/Reward", "Content/Collect") {}

  /// `callback` runs once the popup has closed. Nothing happens for an empty list.
  static void ShowUI(const std::vector<RewardItem>& data, const std::string& text, Action<> callback = nullptr,
                     const std::string& smalltitle = "");

 private:
  void Start() override;
  Action<> Pay(Reward reward) const override;
  void OnClosing() override;
};
