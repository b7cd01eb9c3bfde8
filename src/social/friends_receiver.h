#pragma once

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

  /// Returns whether the message is done with, and so is not for the box.
  bool DealPlayerMessage(const PlayerMessageItem& message);

 private:
  void Init() override;
  void OnReceiveGetAllFriendsMessage(const Json& reply);
  void OnReceiveGetAllPlayerMsgMessage(const Json& reply);
  void OnReceivePlayerMsgMessage(const Json& push);
  void OnReceiveChangeRelationMessage(const Json& reply);
  void OnRecivelikeMessage(const Json&);
  void OnFinishUpdateFriendsList() { UpdateMessageList(); }
  void DealPlayerMessages();
  void CheckHaveChatMessageAndNotifi(const std::vector<PlayerMessageItem>& messages);

  bool _isInit = false;
};
