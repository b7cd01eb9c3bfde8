#include "social/friends_receiver.h"

#include "bingo/common_functions.h"
#include "core/catalogues/constants.h"
#include "core/common_tools.h"
#include "core/message_bus.h"
#include "net/network_manager.h"
#include "net/replies.h"
#include "social/chat_records.h"
#include "social/friends.h"

namespace {

bool HoldsList(const Json& reply) { return Succeeded(reply) || reply["Code"] == Json(+NetworkCode::EmptyResultCode); }

void AskIfLoggedIn(int id) {
  if (PlayerData::i().isLogin) NetworkManager::instance().SendStringMessage(id);
}

void AnnounceFriendsChange() {
  FriendsManager::instance().UpdateStatistics();
  MessageManger::SendMessage(ProjectMessage::PlayerRelationsChange);
}

/// Returns false for a message that the player must see.
bool ActOn(const PlayerMessageItem& message) {
  switch (message.ContentType) {
    case ConstDefine::AcceptAddFriend:
      FriendsManager::instance().AddFriend(message.sendPlayer);
      FriendsManager::instance().RemoveTodayRequest(message.send);
      AnnounceFriendsChange();
      return true;
    case ConstDefine::RemoveFriend:
      FriendsManager::instance().RemoveFriend(message.send);
      AnnounceFriendsChange();
      return true;
    case ConstDefine::ChatMessage:
      ChatMeesageRecder::InserData(message.sendPlayerHashData, message.Content, message.time, true);
      return true;
    default: return false;
  }
}

/// Tells the other player of a change that the server has confirmed.
void CompleteRelationChange(const PlayerData& other, int relation) {
  using namespace ConstDefine;
  if (relation == FriendRelation) {
    FriendsManager::instance().AddFriend(other);
    BingoCommonFunction::PlayerSendMessage("", other.gameId, JustNotification, AcceptAddFriend);
  } else if (relation == RejectRelation) {
    BingoCommonFunction::PlayerSendMessage("", other.gameId, OnlyRead, RejectAddFriend);
  } else if (relation == DeleteRelation) {
    BingoCommonFunction::PlayerSendMessage("", other.gameId, JustNotification, RemoveFriend);
  }
}

}  // namespace

void FriendsMessageReciver::Init() {
  using Self = FriendsMessageReciver;
  ListenToServer(BingoNetPrt::GetPlayerFriends, BindTo(this, &Self::OnReceiveGetAllFriendsMessage));
  ListenToServer(BingoNetPrt::PlayerChangeRelation, BindTo(this, &Self::OnReceiveChangeRelationMessage));
  ListenToServer(BingoNetPrt::GetPlayerAllMessage, BindTo(this, &Self::OnReceiveGetAllPlayerMsgMessage));
  ListenToServer(BingoNetPrt::PlayerMessage, BindTo(this, &Self::OnReceivePlayerMsgMessage));
  ListenToServer(BingoNetPrt::LikeOtherPlayer, BindTo(this, &Self::OnRecivelikeMessage));
  MessageManger::instance().AddEvent(ProjectMessage::FinishUpdateFriends,
                                     BindTo(this, &Self::OnFinishUpdateFriendsList));
}

void FriendsMessageReciver::OutInit() {
  if (!std::exchange(_isInit, true)) UpdateFriendsList();
}

void FriendsMessageReciver::UpdateFriendsList() { AskIfLoggedIn(BingoNetPrt::GetPlayerFriends); }
void FriendsMessageReciver::UpdateMessageList() { AskIfLoggedIn(BingoNetPrt::GetPlayerAllMessage); }

void FriendsMessageReciver::OnReceiveGetAllFriendsMessage(const Json& reply) {
  FriendsManager::instance().MarkLoaded();
  if (HoldsList(reply)) {
    FriendsManager::instance().AddFriends(reply["Msg"]);
    MessageManger::SendMessage(ProjectMessage::PlayerRelationsChange);
  }
  MessageManger::SendMessage(ProjectMessage::FinishUpdateFriends);
}

void FriendsMessageReciver::OnReceiveGetAllPlayerMsgMessage(const Json& reply) {
  PlayerMsgManger& box = PlayerMsgManger::instance();
  box.MarkLoaded();
  if (HoldsList(reply)) {
    box.AddMessages(reply["Msg"]);
    DealPlayerMessages();
    if (box.GetMessageCount() > 0) box.haveNewMessage = true;
  }
  MessageManger::SendMessage(ProjectMessage::PlayerReceiveMessage);
}

void FriendsMessageReciver::DealPlayerMessages() {
  std::vector<PlayerMessageItem> messages = PlayerMsgManger::instance().GetAllMessages();
  std::ranges::reverse(messages);  // An acceptance and a later removal must be replayed in that order.
  for (const PlayerMessageItem& message : messages) DealPlayerMessage(message);
  CheckHaveChatMessageAndNotifi(messages);
}

bool FriendsMessageReciver::DealPlayerMessage(const PlayerMessageItem& message) {
  if (!HandledMessages::Contains(message) && !ActOn(message)) return false;
  HandledMessages::Close(message, ConstDefine::AlreadyRead);
  return true;
}

void FriendsMessageReciver::CheckHaveChatMessageAndNotifi(const std::vector<PlayerMessageItem>& messages) {
  if (std::ranges::count(messages, ConstDefine::ChatMessage, &PlayerMessageItem::ContentType) == 0) return;
  ChatMeesageRecder::CheckHaveUnReadMessageAndNotifi(true);
  PlayerMsgManger::instance().haveChatMessage = true;
}

void FriendsMessageReciver::OnReceivePlayerMsgMessage(const Json& push) {
  const auto message = PlayerMessageItem::HashToMessageItem(push["Msg"]);
  if (!Succeeded(push) || !message) return;
  if (!DealPlayerMessage(*message)) {
    PlayerMsgManger::instance().AddMessage(*message);
    MessageManger::SendMessage(ProjectMessage::PlayerReceiveMessage);
  }
  CheckHaveChatMessageAndNotifi({*message});
}

void FriendsMessageReciver::OnReceiveChangeRelationMessage(const Json& reply) {
  if (!Succeeded(reply)) return;
  if (const auto other = BingoCommonFunction::GetPlayerDataFromHashTable(reply["User"])) {
    CompleteRelationChange(*other, JsonExtensions::GetInt(reply, "RelationType"));
  }
  AnnounceFriendsChange();
}

void FriendsMessageReciver::OnRecivelikeMessage(const Json&) {
  ++PlayerDeatilData::i().Likes;
  PlayerDeatilData::Save();
}
