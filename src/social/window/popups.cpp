/*
 * Runs the three popups of the friends window: the question before a removal, the reader of a chat
 * line and the writer of one. Awake ties the buttons once, and each Show stores its subject in a
 * member that the handlers read later. The reader passes its sender on to the writer, which checks
 * the text before it sends.
 */
#include "social/window/popups.h"

#include "bingo/common_functions.h"
#include "core/catalogues/constants.h"
#include "engine/text/utf8.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "social/friend_actions.h"
#include "social/profile/head_picture.h"
#include "social/window/friends_window.h"
#include "ui/overlay.h"

REGISTER_COMPONENT(AskRemoveFriendsUI);
REGISTER_COMPONENT(ChatReadMessageUICtrl);
REGISTER_COMPONENT(ChatSendMessageUICtrl);

namespace {
constexpr float kNextPass = 0.01f;
constexpr int kMaxChatLength = 1000;
}  // namespace

void WindowPopup::OnClick(const std::string& button, Action<> action) const {
  Get<Button>("Content/" + button)->onClick += std::move(action);
}

void AskRemoveFriendsUI::Awake() {
  // Closing the question counts as a no, so the caller gets an answer either way.
  for (const char* button : {"Close", "No"}) OnClick(button, Bind([this] { Answer(false); }));
  OnClick("Yes", Bind([this] { Answer(true); }));
}

void AskRemoveFriendsUI::Show(Action<bool> answer) {
  callback = std::move(answer);
  Open();
}

void AskRemoveFriendsUI::Answer(bool yes) {
  CloseUI(kNextPass, [this, yes] {
    // Put back before the callback runs, so the question is no longer part of a profile that had
    // borrowed it, whatever the callback does to that profile.
    object()->SetParent(parent);
    callback(yes);
  });
}

void ChatReadMessageUICtrl::Awake() {
  OnClick("Close", Bind([this] { CloseUI(Dialog::kCloseTime); }));
  OnClick("Replay", Bind(&ChatReadMessageUICtrl::OnClickReplay));
}

void ChatReadMessageUICtrl::Show(const ChatMeesageRecder& record) {
  m_Sender = record.sendPlayerData;
  Open();
  Get<PlayerHeadPicCtrl>("Content/Player")->Show(record.sendgameId(), record.sendHeadPicPath(), record.sendName());
  Get<Text>("Content/Content")->text = record.content;
}

void ChatReadMessageUICtrl::OnClickReplay() {
  // If the sender cannot be read from the stored record, the tap does nothing.
  if (const auto sender = BingoCommonFunction::GetPlayerDataFromHashTable(m_Sender)) {
    FriendsUICtrl::sendMessageUICtrl->Show(*sender);
  }
}

void ChatSendMessageUICtrl::Awake() {
  OnClick("Close", Bind([this] { CloseUI(Dialog::kCloseTime); }));
  OnClick("Send", Bind(&ChatSendMessageUICtrl::OnClickReplay));
}

void ChatSendMessageUICtrl::Show(const PlayerData& player) {
  _player = player;
  Open();
  Get<PlayerHeadPicCtrl>("Content/Player")->Show(player.gameId, player.heapicPath, player.name);
  // Cleared at each opening, so a line begun for one player is not offered to the next.
  Get<InputField>("Content/Content")->SetValue("");
}

void ChatSendMessageUICtrl::OnClickReplay() {
  const std::string line = Get<InputField>("Content/Content")->Value();
  if (line.empty()) return FriendActions::ShowNotice("Input is Empty");
  // The limit is in UTF-16 units: 500 emoji of 2 units each still pass, 501 do not. The popup
  // stays open with its text after a refusal.
  if (Utf16Length(line) > kMaxChatLength) return FriendActions::ShowNotice("Content too long");
  if (!FriendActions::RequireOnline()) return;
  BingoCommonFunction::PlayerSendMessage(line, _player.gameId, ConstDefine::OnlyRead, ConstDefine::ChatMessage);
  TipUIManagerCtrl::instance().ShowErrorTip("Send success", Bind([this] { CloseUI(Dialog::kCloseTime); }));
}
