/*
 * Fills the chat tab from the stored chat records and handles the taps on its rows. Init loads the
 * records and rebuilds the list, and FillRow then gives each row its text and listeners. A tap on
 * the read button marks the record, saves it and shows it in the popup that FriendsUICtrl::Start
 * has set.
 */
#include "social/window/chat_tab.h"

#include "bingo/common_functions.h"
#include "engine/text/utf8.h"
#include "social/profile/head_picture.h"
#include "social/window/friends_window.h"

REGISTER_COMPONENT(ChatListUICtrl);

namespace {
constexpr size_t kPreviewLength = 30;
}

void ChatListUICtrl::Init() {
  _allChatMessages = ChatMeesageRecder::GetAllChatMessage();
  Rebuild();
}

void ChatListUICtrl::FillRow(int row, const Ref<Object>& content) {
  const std::shared_ptr<ChatMeesageRecder> record = _allChatMessages[row];
  content->Get<PlayerHeadPicCtrl>("Player")->Show(record->sendgameId(), record->sendHeadPicPath(), record->sendName());
  // Cut after decoding, so that a character of several bytes is never split. The popup gets the
  // full text.
  content->Get<Text>("Text")->text = EncodeUtf8(DecodeUtf8(record->content).substr(0, kPreviewLength));
  const Ref<Object> readButton = content->Child("ReadMessage");
  BingoCommonFunction::UpdateButton(readButton, !record->isRead);

  SetListener(content, "BackGround", [record] { BingoCommonFunction::ShowPlayerDetail(record->sendgameId()); });
  SetListener(content, "ReadMessage", [record, readButton] { OnClickReadButton(*record, readButton); });
  SetListener(content, "Remove", Bind([this, record, row] { OnClickRemove(record->index, row); }));
}

void ChatListUICtrl::OnClickReadButton(ChatMeesageRecder& record, const Ref<Object>& button) {
  record.isRead = true;
  ChatMeesageRecder::Save();
  FriendsUICtrl::readMessageUICtrl->Show(record);
  BingoCommonFunction::UpdateButton(button, false);
}

void ChatListUICtrl::OnClickRemove(int recordIndex, int row) {
  ChatMeesageRecder::RemoveByIndex(recordIndex);
  // Loaded again before RemoveRow, which counts the entries left to decide whether to show the
  // empty note.
  _allChatMessages = ChatMeesageRecder::GetAllChatMessage();
  RemoveRow(row);
}
