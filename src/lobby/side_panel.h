#pragma once

#include "engine/widgets/button.h"

/// The buttons along both sides of the lobby, and their calls for attention.
class DatingOtherUiCtrl : public Component {
 public:
  /// Greys a button out under its mark "OffLine", and the reverse.
  static void SetButtonOffline(const Ref<Button>& button) { SetButtonUsable(button, false); }
  static void SetButtonOnline(const Ref<Button>& button) { SetButtonUsable(button, true); }

 private:
  static void SetButtonUsable(const Ref<Button>& button, bool usable);

  void Awake() override;
  void Update() override;
  void Start() override;
  void OnPlayerMessage();
  void OnChatMessage();
  void OpenDailyBonus();
  void OpenFriends();
  void ShowFriendsBadge(bool shown);

  Ref<Button> _dalayButton;
  Ref<Button> _friendsButton;
  Ref<Object> _newMessageTip;
  /// The offer of a video for diamonds.
  Ref<Object> earnTf;
  /// Since the last look for a video.
  float timer = 0;
};
