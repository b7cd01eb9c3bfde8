#pragma once

#include "core/catalogues/screen_keys.h"
#include "social/window/popups.h"
#include "ui/dialog.h"

/// The social screen of the lobby, with its four tabs.
class FriendsUICtrl : public Dialog {
 public:
  /// The window's popups, for its rows and for the profiles. They are empty while no window is open.
  static inline Ref<AskRemoveFriendsUI> askRemove;
  static inline Ref<ChatReadMessageUICtrl> readMessageUICtrl;
  static inline Ref<ChatSendMessageUICtrl> sendMessageUICtrl;

  FriendsUICtrl() : Dialog(UITypeDefine::FriendsUI) {}

 private:
  /// In the order of the toggles.
  enum Tab { Friends, Messages, Search, Chat, TabCount };

  void Start() override;
  void InitUI();
  void InitMenuButtons();
  void OnClickMenuItem(Tab tab);
  void ShowUiByShowType(Tab tab);
  void OnReciveMessage();
  void OnReciveChatMessage();
  void ShowDot(Tab tab, bool isShown) const;

  Tab nowShowType = Friends;
};
