#pragma once

#include "lobby/rewards/reward_dialog.h"

/// Shows one reward, flies it to the top bar and grants it, all by itself.
class RewardMessageBox : public RewardDialog {
 public:
  static constexpr char kThanks[] = "Thank you very much!";

  RewardMessageBox();

  /// `callback` runs when the reward has landed, not at the closing. Without `isGetReward` it is only shown. Nothing
  /// happens for a count of 0 or less.
  static void ShowAndSendReward(ItemType type, int count, Action<> callback = nullptr,
                                const std::string& tipString = "", bool isGetReward = true);

 private:
  void Awake() override;
  void Present(Reward reward, const std::string& tipString, Action<> callback);
  /// Returns whether anything flies.
  bool StartFlyIcon(Reward reward, Action<> onLanded) const;
  void ShowSureButton() const;
  void OnClosing() override;

  Ref<Image> _rewardIcon;
  Ref<Object> _sureButton;
  bool isGetReward = true;
};
