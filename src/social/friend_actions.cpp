/*
 * Carries out what the player does to others, such as a like, a removal or a friend request. The
 * checks come first, then the change on this device, then the message, so no caller here waits for
 * a reply. The functions of `BingoCommonFunction` build the messages, and some are also called
 * from the receiver.
 */
#include "social/friend_actions.h"

#include "bingo/common_functions.h"
#include "core/catalogues/constants.h"
#include "data/history_records.h"
#include "net/network_manager.h"
#include "net/replies.h"
#include "social/friends.h"
#include "ui/overlay.h"

namespace FriendActions {

bool RequireOnline() {
  // A link alone is not enough: without a login the same notice is shown.
  if (NetworkManager::instance().CheckConnectAndReconnect() && PlayerData::i().isLogin) return true;
  ShowNotice("No connection, please try again later");
  return false;
}

void ShowNotice(const std::string& text) { TipUIManagerCtrl::instance().ShowErrorTip(text); }

bool WasRejectedBy(const std::string& gameId) {
  return !RelationRecoder::GetRelations(ConstDefine::RejectRelation, gameId).empty();
}

bool HasLiked(const std::string& gameId) {
  return !RelationRecoder::GetRelations(ConstDefine::LikeRelation, gameId).empty();
}

bool Like(const std::string& gameId) {
  // Asked before the connection, so a repeated like gets this notice even when offline.
  if (HasLiked(gameId)) {
    ShowNotice("Only one like for one people per day");
    return false;
  }
  if (!RequireOnline()) return false;
  // This takes the id first, `GetRelations` the relation first. `HasLiked` looks for this entry.
  RelationRecoder::AddRelation(gameId, ConstDefine::LikeRelation);
  ShowNotice("Well Done!\n Thank you very much!");
  BingoCommonFunction::SendLikeMessage(gameId);
  return true;
}

bool RemoveFriend(const std::string& gameId) {
  if (!RequireOnline()) return false;
  FriendsManager::instance().RemoveFriend(gameId);
  // The friend hears of it only when the server confirms: the receiver then sends them
  // `RemoveFriend`.
  BingoCommonFunction::ChangeRelation(gameId, ConstDefine::DeleteRelation);
  FriendsManager::instance().UpdateStatistics();
  return true;
}

void ReportChange(Changed what, const std::string& value) {
  if (!PlayerData::i().isLogin) return;
  // The enum's number itself is sent, 1 for `Name`, so renumbering `Changed` alters the message.
  SendToServer(BingoNetPrt::PlayerChangeBaseInfo, {{"ChangeType", static_cast<int>(what)}, {"Vlaue", value}});
}

}  // namespace FriendActions

namespace BingoCommonFunction {

std::optional<PlayerData> GetPlayerDataFromHashTable(const Json& user) {
  if (!user.IsObject()) return std::nullopt;
  PlayerData player;
  player.ReadUserTable(user);
  return player;
}

void PlayerSendMessage(const std::string& content, const std::string& target, int kind, int contentType) {
  SendToServer(BingoNetPrt::PlayerMessage,
               {{"Type", kind}, {"Target", target}, {"Content", content}, {"Contenttype", contentType}});
}

void SendOpretionMesage(int64_t msgId, int state) {
  // As text the id keeps all its 64 bits, even for a JSON reader that holds numbers as doubles.
  SendToServer(BingoNetPrt::PlayerOpretionMessage, {{"MsgId", std::to_string(msgId)}, {"State", state}});
}

void ChangeRelation(const std::string& gameId, int relation) {
  SendToServer(BingoNetPrt::PlayerChangeRelation, {{"OtherGameId", gameId}, {"RelationType", relation}});
}

bool SendAddFriendRequest(const std::string& gameId) {
  if (!FriendActions::RequireOnline()) return false;
  // Also refuses a listed friend, and everyone while the friend list is unknown.
  if (!FriendsManager::instance().CanRequestAddFriend(gameId)) {
    FriendActions::ShowNotice("Don't repeat operations in a short time,please wait for approval");
    return false;
  }
  FriendActions::ShowNotice("Send Successful, please wait for approval");
  FriendsManager::instance().AddRequestRecoder(gameId);
  PlayerSendMessage("", gameId, ConstDefine::ReadAndOperation, ConstDefine::AddFriend);
  return true;
}

void SendLikeMessage(const std::string& gameId) {
  if (!PlayerData::i().isLogin) return;
  SendToServer(BingoNetPrt::LikeOtherPlayer, {{"Msg", gameId}});
  // The receiver counts a like by this message, since the one before names no sender there.
  PlayerSendMessage("", gameId, ConstDefine::OnlyRead, ConstDefine::LikeMessage);
}

}  // namespace BingoCommonFunction
