#pragma once

#include "data/player_data.h"
#include "engine/scene/schema.h"
#include "social/chat_records.h"
#include "ui/popup_panel.h"

/// Base of the dialogs that are part of the friends window.
class WindowPopup : public Component {
 protected:
  void Open() const { PopupPanel::Open(object()); }
  void CloseUI(float seconds, Action<> then = nullptr) const { PopupPanel::Close(object(), seconds, std::move(then)); }
  void OnClick(const std::string& button, Action<> action) const;
};

/// Asks before a friend is removed.
class AskRemoveFriendsUI : public WindowPopup {
 public:
  void Describe(Schema& schema) override { schema.Field("parent", parent); }
  void Show(Action<bool> answer);

 private:
  void Awake() override;
  void Answer(bool yes);

  /// Where it goes back to: a profile borrows it, to show it above itself.
  Ref<Object> parent;
  Action<bool> callback;
};

/// Shows a whole chat line.
class ChatReadMessageUICtrl : public WindowPopup {
 public:
  void Show(const ChatMeesageRecder& record);

 private:
  void Awake() override;
  void OnClickReplay();

  Json m_Sender;
};

/// Takes a chat line and sends it.
class ChatSendMessageUICtrl : public WindowPopup {
 public:
  void Show(const PlayerData& player);

 private:
  void Awake() override;
  void OnClickReplay();

  PlayerData _player;
};
