#pragma once

#include "social/chat_records.h"
#include "social/window/row_list.h"

/// The chat tab: the lines that the player has received, the oldest first.
class ChatListUICtrl : public RowListTab {
 public:
  void Init() override;

 private:
  int EntryCount() const override { return static_cast<int>(_allChatMessages.size()); }
  void FillRow(int row, const Ref<Object>& content) override;
  void OnClickRemove(int recordIndex, int row);
  static void OnClickReadButton(ChatMeesageRecder& record, const Ref<Object>& button);

  RecordList<ChatMeesageRecder> _allChatMessages;
};
