#include "social/friends_receiver.h"

#include "bingo/common_functions.h"
#include "core/catalogues/constants.h"
#include "core/common_tools.h"
#include "core/message_bus.h"
#include "core/scheduler.h"
#include "data/account_data.h"
#include "engine/base/saved_files.h"
#include "net/network_manager.h"
#include "net/replies.h"
#include "social/chat_records.h"
#include "social/friends.h"
#include "social/likes_received.h"
#include "social/outgoing_gifts.h"

namespace {

/// A friend list that the server failed to send is asked for again after this many seconds, until it comes.
constexpr float kAskAgainDelay = 10;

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
    // One like of a player waits for the player's Ok; those that come on top of it add nothing.
    case ConstDefine::LikeMessage:
      return PlayerMsgManger::instance().Holds([&](const PlayerMessageItem& other) {
        return other.ContentType == ConstDefine::LikeMessage && other.send == message.send &&
               other.msgId != message.msgId;
      });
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
  MessageManger::instance().AddEvent(ProjectMessage::OnNetWorkDisConnect, OutgoingGifts::ForgetSent);
  // What went on the old link without its receipt goes again once the server knows the player on the new one, so that
  // a refusal lost with the old link is heard.
  ListenToServer(BingoNetPrt::ReConnectServer, [](const Json& reply) {
    if (Succeeded(reply)) OutgoingGifts::SendAll();
  });
}

void FriendsMessageReciver::OutInit() {
  if (std::exchange(_isInit, true)) return;
  UpdateFriendsList();
  OutgoingGifts::SendAll();  // What a kill kept from leaving.
}

void FriendsMessageReciver::UpdateFriendsList() { AskIfLoggedIn(BingoNetPrt::GetPlayerFriends); }
void FriendsMessageReciver::UpdateMessageList() { AskIfLoggedIn(BingoNetPrt::GetPlayerAllMessage); }

void FriendsMessageReciver::OnReceiveGetAllFriendsMessage(const Json& reply) {
  if (HoldsList(reply)) {
    FriendsManager::instance().Know(reply["Msg"]);
    MessageManger::SendMessage(ProjectMessage::PlayerRelationsChange);
  } else if (!std::exchange(m_AsksAgain, true)) {
    // Until it comes, no one is known to be a stranger, and whatever waits on that waits.
    SchudleManger::instance().Schudle(BindTo(this, &FriendsMessageReciver::AskAgain), kAskAgainDelay);
  }
  MessageManger::SendMessage(ProjectMessage::FinishUpdateFriends);
}

void FriendsMessageReciver::AskAgain() {
  m_AsksAgain = false;
  if (!FriendsManager::instance().IsKnown()) UpdateFriendsList();
}

void FriendsMessageReciver::OnReceiveGetAllPlayerMsgMessage(const Json& reply) {
  PlayerMsgManger& box = PlayerMsgManger::instance();
  box.MarkLoaded();
  OutgoingGifts::SendAll();  // For a login that came after the first visit to the lobby.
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
  if (!HandledMessages::Contains(message) && !Waits(message) && !TakeNew(message)) return false;
  PlayerMsgManger::instance().RemoveMessage(message.msgId);
  if (!Waits(message)) m_Handled.push_back(message);
  Later();
  return true;
}

bool FriendsMessageReciver::TakeNew(const PlayerMessageItem& message) {
  if (message.ContentType == ConstDefine::LikeMessage && LikesReceived::Count(message)) {
    m_HasCounted = true;
    Later();
  }
  if (message.ContentType != ConstDefine::ChatMessage) return ActOn(message);
  if (auto line = ChatMeesageRecder::Make(message.sendPlayerHashData, message.Content, message.time)) {
    m_Lines.push_back(std::move(line));
  }
  return true;
}

bool FriendsMessageReciver::Waits(const PlayerMessageItem& message) const {
  return std::ranges::any_of(
      m_Handled, [&](auto& handled) { return handled.msgId == message.msgId && handled.time == message.time; });
}

void FriendsMessageReciver::CheckHaveChatMessageAndNotifi(const std::vector<PlayerMessageItem>& messages) {
  if (std::ranges::count(messages, ConstDefine::ChatMessage, &PlayerMessageItem::ContentType) == 0) return;
  m_HasChat = true;
  Later();
}

void FriendsMessageReciver::Later() {
  if (std::exchange(m_IsScheduled, true)) return;
  SchudleManger::instance().NextFrame(BindTo(this, &FriendsMessageReciver::DoWhatWaits));
}

void FriendsMessageReciver::AnnounceNews() {
  // At once, unless a burst is under way: its messages are announced with the next frame, all together.
  if (m_IsScheduled) {
    m_HasNews = true;
    return;
  }
  MessageManger::SendMessage(ProjectMessage::PlayerReceiveMessage);
  Later();
}

void FriendsMessageReciver::DoWhatWaits() {
  m_IsScheduled = false;
  const std::vector<PlayerMessageItem> handled = std::exchange(m_Handled, {});
  // The lines are safe before the server may forget them.
  ChatMeesageRecder::InsertAll(std::exchange(m_Lines, {}));
  for (const PlayerMessageItem& message : handled) HandledMessages::Remember(message);
  if (std::exchange(m_HasCounted, false)) {
    PlayerDeatilData::Save();
  } else if (!handled.empty()) {
    AccountDataManager::SaveData();
  }
  // The server forgets a message once it is closed, so that waits until its end is on the disk: until then it comes
  // again, and is closed then.
  if (SavedFiles::CatchUp()) {
    for (const PlayerMessageItem& message : handled) {
      BingoCommonFunction::SendOpretionMesage(message.msgId, ConstDefine::AlreadyRead);
    }
  }
  if (std::exchange(m_HasChat, false)) {
    ChatMeesageRecder::CheckHaveUnReadMessageAndNotifi(true);
    PlayerMsgManger::instance().haveChatMessage = true;
  }
  if (std::exchange(m_HasNews, false)) MessageManger::SendMessage(ProjectMessage::PlayerReceiveMessage);
}

void FriendsMessageReciver::OnReceivePlayerMsgMessage(const Json& push) {
  // A reply to one of the player's own messages holds no message.
  if (!push.Has("Msg")) return OutgoingGifts::TakeReceipt(push);
  const auto message = PlayerMessageItem::HashToMessageItem(push["Msg"]);
  if (!Succeeded(push) || !message) return;
  if (!DealPlayerMessage(*message)) {
    PlayerMsgManger::instance().AddMessage(*message);
    AnnounceNews();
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

// It names no one, so the like is counted by the message that names its sender.
void FriendsMessageReciver::OnRecivelikeMessage(const Json&) {}
