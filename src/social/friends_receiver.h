#pragma once

#include "social/chat_records.h"
#include "social/player_messages.h"

/// Fetches the friends and then the messages, takes the server's social pushes, and deals with the messages that need
/// no answer from the player.
class FriendsMessageReciver : public SingleSysObj<FriendsMessageReciver> {
 public:
  /// Starts the fetch, once in a run.
  void OutInit();
  /// These two do nothing unless the player is logged in.
  void UpdateFriendsList();
  void UpdateMessageList();

  /// Returns whether the message is done with, and so is not for the box. The server hears of it, and a chat line is
  /// stored, with the others of the frame.
  bool DealPlayerMessage(const PlayerMessageItem& message);

 private:
  void Init() override;
  void OnReceiveGetAllFriendsMessage(const Json& reply);
  void AskAgain();
  void OnReceiveGetAllPlayerMsgMessage(const Json& reply);
  void OnReceivePlayerMsgMessage(const Json& push);
  void OnReceiveChangeRelationMessage(const Json& reply);
  void OnRecivelikeMessage(const Json&);
  void OnFinishUpdateFriendsList() { UpdateMessageList(); }
  void DealPlayerMessages();
  /// Acts on a message that has not been seen before. Returns false for one that the player must see.
  bool TakeNew(const PlayerMessageItem& message);
  void CheckHaveChatMessageAndNotifi(const std::vector<PlayerMessageItem>& messages);
  /// Messages come in bursts, so what they leave to do waits for the next frame: then one write stores their chat
  /// lines and another what was counted and handled, the server is told after that, and the bus hears once.
  void Later();
  /// Tells the screens that the box has changed.
  void AnnounceNews();
  void DoWhatWaits();
  bool Waits(const PlayerMessageItem& message) const;

  bool _isInit = false;
  bool m_AsksAgain = false;
  bool m_IsScheduled = false;
  std::vector<PlayerMessageItem> m_Handled;
  RecordList<ChatMeesageRecder> m_Lines;
  bool m_HasCounted = false;
  bool m_HasChat = false;
  bool m_HasNews = false;
};
