#pragma once

#include "lobby/rewards/reward.h"
#include "ui/dialog.h"
#include "ui/ui_manager.h"

/// Base of the popups that hand out rewards. Each showing has a popup to itself, so that no reward is overwritten.
class RewardDialog : public Dialog {
 protected:
  using Dialog::Dialog;

  /// Opens the popup and lets `fill` hand it its values; while one is open, once that has closed.
  template <class Popup>
  static void OpenInTurn(const GameAsset& key, Action<Popup&> fill) {
    UIManager::instance().OpenUI<Popup>(key, [key, fill](Ref<Popup> popup) {
      RewardDialog& dialog = *popup;
      if (!std::exchange(dialog.m_Taken, true)) return fill(*popup);
      dialog.m_Waiting.push_back([key, fill] { OpenInTurn<Popup>(key, fill); });
    });
  }

 private:
  void OnDestroy() override;

  bool m_Taken = false;
  std::vector<Action<>> m_Waiting;
};

/// Base of the reward popups with a list of rewards and a "Collect" button, which flies them to the top bar. The popup
/// closes as soon as one has arrived, or at once when none can fly.
class CollectDialog : public RewardDialog {
 protected:
  /// The paths of the list of lines (see `ShowRewards`) and of the button.
  CollectDialog(GameAsset key, std::string list, std::string button)
      : RewardDialog(std::move(key)), m_ListPath(std::move(list)), m_ButtonPath(std::move(button)) {}

  void Awake() override;
  void Offer(std::vector<Reward> rewards, const std::string& prefix);
  /// Works once.
  void OnClickCollect();

  /// Gives a collected reward at once, and returns what is left to do when it lands, by when the popup may have gone.
  virtual Action<> Pay(Reward reward) const = 0;

  /// Runs after the collected popup has closed.
  Action<> callback;

 private:
  /// Closes the popup, or if something else has, still runs `callback`. Only its first call counts.
  Action<> MakeCloser();

  std::string m_ListPath;
  std::string m_ButtonPath;
  std::vector<Reward> rewardData;
};
