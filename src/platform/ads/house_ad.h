#pragma once

#include "platform/phone_screen.h"

enum class AdKind { Interstitial, RewardedVideo };

/// The screen of an ad: the game's own poster, or a short film that can be closed before it has earned its reward.
class HouseAd : public PhoneScreen {
 public:
  static void Show(AdKind kind, Action<> onRewardEarned, Action<> onClosed);

  void Describe(Schema& schema) override;

 private:
  void Awake() override;
  void OnBack() override { Close(); }
  void Close();

  Action<> m_OnRewardEarned;
  Action<> m_OnClosed;
};
