/*
 * Shows the player's messages and carries out the answers to them. Init draws what is already
 * known and asks the server only if the box has not been loaded yet; the reply comes back over the
 * message bus and redraws the list. A tap on a row's button goes to OpreationMessage, which makes
 * all its checks first, then remembers the message, acts on it, closes it and takes its row away.
 */
#include "social/window/messages_tab.h"

#include <fmt/core.h>

#include "bingo/common_functions.h"
#include "core/catalogues/constants.h"
#include "core/message_bus.h"
#include "data/history_records.h"
#include "social/friend_actions.h"
#include "social/friends_receiver.h"
#include "social/gifts.h"
#include "social/outgoing_gifts.h"
#include "social/profile/head_picture.h"
#include "ui/overlay.h"

REGISTER_COMPONENT(MessageListUICtrl);

namespace {

using namespace ConstDefine;

/// The row takes markup, so nothing that the sender wrote may go into this unchecked.
std::string TextOf(const PlayerMessageItem& message) {
  // Puts the count at {0} and the item's name at {1}: a SendGift message with a count of 5 reads
  // "He/she send you", then a coloured 5, then the name. An empty type means that no item could be
  // read from the message, so a fixed text stands in for the pattern.
  const auto withItems = [&](const char* pattern) -> std::string {
    const RewardItem item = FriendsCommon::GetMessageItemType(message);
    if (item.type.empty()) return "This gift cannot be opened";
    return fmt::format(fmt::runtime(pattern), item.count, FriendsCommon::GetTypeString(item.type));
  };
  switch (message.ContentType) {
    case AddFriend: return "Want to add you as friend";
    case RejectAddFriend: return "Reject to you add he/she as friend, you can try again at 48 hours later.";
    case RequestGift: return withItems("He/she ask you <color=#32e600>{0}</color> {1}");
    case AcceptRequestGift: return withItems("He/she agree to send you <color=#32e600>{0}</color> {1}");
    case RejectRequestGift: return withItems("He/she reject send you <color=#32e600>{0}</color> {1}");
    case SendGift: return withItems("He/she send you <color=#32e600>{0}</color> {1}");
    case AcceptSendGift: return withItems("He/she agree to you send <color=#32e600>{0}</color> {1}");
    case RejectSendGift: return withItems("He/she reject you send <color=#32e600>{0}</color> {1}");
    case LikeMessage: return "like you";
    default: return "";
  }
}

void InitMessageContent(const Ref<Text>& label, const PlayerMessageItem& message) { label->text = TextOf(message); }

/// Returns whether anything was done, or whether the message only had to be seen.
bool Answer(const PlayerMessageItem& message, bool accept) {
  using namespace BingoCommonFunction;
  // Only gifts, gift requests and friend requests depend on accept. A RejectAddFriend message
  // records the rejection whichever way it is answered, and a like needs nothing more than to be
  // closed.
  switch (message.ContentType) {
    case SendGift: return DoSelfRequestAndSendRelult(message, accept ? AcceptSendGift : RejectSendGift);
    case RequestGift: return DoSelfRequestAndSendRelult(message, accept ? AcceptRequestGift : RejectRequestGift);
    case AddFriend: ChangeRelation(message.send, accept ? FriendRelation : RejectRelation); return true;
    case RejectAddFriend: RelationRecoder::AddRelation(message.send, RejectRelation); return true;
    case LikeMessage: return true;
    default: return DoOtherRequestAndSendRelult(message);
  }
}

}  // namespace

void MessageListUICtrl::ChildAwake() {
  MessageManger::instance().AddEvent(ProjectMessage::PlayerReceiveMessage,
                                     Bind(&MessageListUICtrl::OnReciveGetPlayerMessage));
}

void MessageListUICtrl::Init() {
  InitUI();
  // A box that is already loaded returns before RequireOnline is asked, so it can be read without
  // a network.
  if (PlayerMsgManger::instance().initd() || !FriendActions::RequireOnline()) return;
  FriendsMessageReciver::instance().UpdateMessageList();
  TipUIManagerCtrl::instance().ShowWait(true);
}

void MessageListUICtrl::InitUI() {
  allMessages = PlayerMsgManger::instance().GetAllMessages();
  Rebuild();
}

void MessageListUICtrl::OnReciveGetPlayerMessage() {
  // The same event comes for a reply to Init and for messages that arrive unasked, so the wait is
  // lifted in either case.
  TipUIManagerCtrl::instance().ShowWait(false);
  InitUI();
}

void MessageListUICtrl::InitMessageItem(const PlayerMessageItem& message, const Ref<Object>& content, int row) {
  // The sender's details are optional. Without them the row shows a default name and picture, but
  // still the right id, which comes from the message itself.
  const PlayerData sender = message.sendPlayer.value_or(PlayerData());
  content->Get<PlayerHeadPicCtrl>("Player")->Show(message.send, sender.heapicPath, sender.name);
  // The index counts fills, not rows, and runs on through rebuilds: with 3 sprites the fills take
  // 0, 1, 2, 0 and so on. The list must hold at least one sprite, since its size is the divisor.
  content->Get<Image>("BackGround")->sprite = imgs.at(index++ % imgs.size());
  InitMessageContent(content->Get<Text>("Text"), message);

  const auto offer = [&](const char* button, int kind, bool accept) {
    content->Child(button)->SetActive(message.type == kind);
    // All three buttons get a fresh listener, even the hidden ones, so none keeps the message that
    // the row showed before. The message is captured by value, because the row and the vector may
    // both have moved on by the time of the tap.
    SetListener(content, button, Bind([this, message, accept, row] { OpreationMessage(message, accept, row); }));
  };
  offer("Ok", OnlyRead, true);
  offer("Accept", ReadAndOperation, true);
  offer("Reject", ReadAndOperation, false);
}

bool MessageListUICtrl::CheckItemSendIsEnough(const PlayerMessageItem& message) {
  // Only a request for a gift costs the player anything. Other messages, and requests from which
  // no gift can be read, pass.
  const std::optional<Gift> asked = message.ContentType == RequestGift ? Gift::Of(message) : std::nullopt;
  return !asked || FriendsCommon::CheckItemIsEnough(asked->type, asked->count);
}

void MessageListUICtrl::OpreationMessage(const PlayerMessageItem& message, bool accept, int row) {
  // A message that has left the box is ignored, so a tap on a row that is out of date cannot
  // answer it twice.
  if (!PlayerMsgManger::instance().Contains(message.msgId) || !FriendActions::RequireOnline()) return;
  // Only accepting needs the items; a request can be rejected with none in stock.
  if (accept && !CheckItemSendIsEnough(message)) {
    return FriendActions::ShowNotice("Thank  your generosity, but you don't have enough " +
                                     FriendsCommon::GetTypeString(FriendsCommon::GetMessageItemType(message).type));
  }
  const bool isAnswered = message.ContentType == SendGift || message.ContentType == RequestGift;
  // Either answer to a gift or a request is itself sent to the other player, so a rejection needs
  // the friends list and room to send too.
  if (isAnswered && (!FriendsCommon::RequireFriendsKnown() || !FriendsCommon::RequireRoomToSend(0))) return;
  if (!FriendsCommon::RequireRoomToTake(message)) return;
  // Marked before the answer, so that the save which grants or takes its items marks it too: after a kill the message
  // comes back from the server, and must not give or take them again.
  HandledMessages::Remember(message);
  // A message that could not be acted on still leaves the list, but the server hears only that it was read.
  const int state = Answer(message, accept) ? Operationed : AlreadyRead;
  OutgoingGifts::SendAll();
  HandledMessages::Close(message, state);
  // The entry leaves the vector before RemoveRow, which expects the data to be one shorter
  // already.
  allMessages.erase(allMessages.begin() + row);
  RemoveRow(row);
}
