#pragma once

#include <functional>

#include "lobby/rewards/reward_dialog.h"

/// Shows several rewards and grants them when they are collected: for the daily tasks, and for ranks.
class DailyChanllengeRewardUI : public CollectDialog {
 public:
  DailyChanllengeRewardUI()
      : CollectDialog(UITypeDefine::DailyChallengeRewardUI, "Content/Reward", "Content/Collect") {}

  /// `callback` runs once the popup has closed. Nothing happens for an empty list.
  static void ShowUI(const std::vector<RewardItem>& data, const std::string& text, Action<> callback = nullptr,
                     const std::string& smalltitle = "");
  /// The same, with the rewards owed in one write with the changes that `earned` makes to the store: the note that
  /// they have been earned.
  static void ShowEarned(const std::vector<RewardItem>& data, const std::function<void()>& earned,
                         const std::string& text);

 private:
  static void Show(const std::vector<RewardItem>& data, const std::function<void()>& earned, const std::string& text,
                   Action<> callback, const std::string& smalltitle);
  void Start() override;
  Action<> Pay(Reward reward) const override;
  void OnClosing() override;
};
