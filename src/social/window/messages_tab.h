#pragma once

#include "social/player_messages.h"
#include "social/window/row_list.h"

/// The messages tab: the box's requests, gifts, answers and likes, each with the buttons that answer it.
class MessageListUICtrl : public RowListTab {
 public:
  void Describe(Schema& schema) override { schema.Field("imgs", imgs); }
  void Init() override;

 private:
  void ChildAwake() override;
  int EntryCount() const override { return static_cast<int>(allMessages.size()); }
  void FillRow(int row, const Ref<Object>& content) override { InitMessageItem(allMessages[row], content, row); }

  void InitUI();
  void OnReciveGetPlayerMessage();
  void InitMessageItem(const PlayerMessageItem& message, const Ref<Object>& content, int row);
  void OpreationMessage(const PlayerMessageItem& message, bool accept, int row);
  /// Whether the player can afford to accept it.
  static bool CheckItemSendIsEnough(const PlayerMessageItem& message);

  std::vector<PlayerMessageItem> allMessages;
  /// The rows' backgrounds, and the next one to use.
  std::vector<SpriteRef> imgs;
  size_t index = 0;
};
