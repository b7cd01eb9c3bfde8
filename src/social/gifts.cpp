#include "social/gifts.h"

#include <fmt/core.h>

#include <chrono>
#include <limits>

#include "bingo/common_functions.h"
#include "bingo/data/round_data.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "core/common_tools.h"
#include "core/util.h"
#include "data/account_data.h"
#include "data/player_sync.h"
#include "lobby/rewards/promised_rewards.h"
#include "lobby/rewards/reward_popup.h"
#include "social/friend_actions.h"
#include "social/friends.h"
#include "social/friends_receiver.h"
#include "social/open_gifts.h"
#include "social/outgoing_gifts.h"
#include "social/taken_gifts.h"

namespace {

constexpr int kMaxCount = std::numeric_limits<int>::max();

ItemType TypeOf(const Json& name) { return ItemTypeFromName(name.Text()).value_or(ItemType::None); }
bool IsCount(const Json& value) { return value.IsInteger() && value.AsLong() >= 1 && value.AsLong() <= kMaxCount; }

/// Whether the items themselves travel with such a message, rather than only a word about them.
bool CarriesItems(int contentType) {
  return contentType == ConstDefine::SendGift || contentType == ConstDefine::AcceptRequestGift ||
         contentType == ConstDefine::RejectSendGift;
}

bool ListsPowerUps(const Json& detail, int count) {
  int64_t listed = 0;
  for (const Json& entry : detail.Items()) {
    if (!BingoDataMannager::IsPowerUp(TypeOf(entry["type"])) || !IsCount(entry["count"])) return false;
    listed += entry["count"].AsLong();
  }
  return listed == count;
}

int64_t Owned(ItemType type) {
  switch (type) {
    case ItemType::Coin: return PlayerData::i().coinCount;
    case ItemType::Diamond: return PlayerData::i().diamonCount;
    case ItemType::Key: return BingoDataMannager::playerNowkeyCount();
    default: return BingoDataMannager::GetAllToolsCount();
  }
}

bool HasRoomFor(const Gift& gift) {
  const bool isWide = gift.type == ItemType::Coin || gift.type == ItemType::Diamond;
  return Owned(gift.type) <= (isWide ? std::numeric_limits<int64_t>::max() : kMaxCount) - gift.count;
}

void ChangeHoldings(const Gift& gift, bool isAdd) {
  if (gift.type == ItemType::Power) {
    BingoCommonFunction::ChangePowerData(gift.detail, isAdd);
  } else {
    BingoDataMannager::ChangeCountByType(gift.type, isAdd ? gift.count : -gift.count);
  }
  PlayerDataManager::instance().SyncC2S_UserBaseData();
}

/// Picks the power-ups that a gift of them would take. Returns false when the player has too few of the items.
bool Choose(Gift& gift) {
  if (!FriendsCommon::CheckItemIsEnough(gift.type, gift.count)) return false;
  if (gift.type == ItemType::Power) gift.detail = BingoCommonFunction::GetPowerItemsArrayList(gift.count);
  return true;
}

/// Far more than one id of a game's clock needs; anything longer is not one of ours.
constexpr size_t kLongestId = 40;
/// Unique to one of the player's gifts, requests or answers. The wall clock, since the game's random draws repeat from
/// start to start.
std::string NewGiftId() {
  return std::to_string(std::chrono::system_clock::now().time_since_epoch() / std::chrono::microseconds(1));
}

constexpr char kFromFriend[] = "from your friend";

/// The popup would grant power-ups of random kinds, so it only shows these.
void ReceivePowerUps(const Gift& gift) {
  std::vector<Reward> powerUps;
  for (const Json& entry : gift.detail.Items()) powerUps.push_back({TypeOf(entry["type"]), entry["count"].AsInt()});
  PromisedRewards::Add(powerUps);
  const auto onLanded = [powerUps] {
    std::ranges::for_each(powerUps, PromisedRewards::Pay);
    PlayerDataManager::instance().SyncC2S_UserBaseData();
  };
  RewardMessageBox::ShowAndSendReward(gift.type, gift.count, onLanded, kFromFriend, false);
}

void Receive(const Gift& gift) {
  if (gift.type == ItemType::Power) return ReceivePowerUps(gift);
  RewardMessageBox::ShowAndSendReward(gift.type, gift.count, nullptr, kFromFriend);
}

}  // namespace

std::optional<Gift> Gift::Of(const PlayerMessageItem& message) {
  const Json content = JsonExtensions::DecodeJson(message.Content);
  const ItemType type = TypeOf(content["itemType"]);
  if (!CommonTools::Contains(kTypes, type) || !IsCount(content["itemCount"])) return std::nullopt;
  Gift gift{type, content["itemCount"].AsInt(), {}, content["id"].Text()};
  if (gift.id.size() > kLongestId) return std::nullopt;
  if (type == ItemType::Power && CarriesItems(message.ContentType)) {
    gift.detail = JsonExtensions::DecodeArrayJosn(content["detail"].Text());
    if (!ListsPowerUps(gift.detail, gift.count)) return std::nullopt;
  }
  return gift;
}

std::string Gift::ToContent() const {
  Json content{{"itemType", ToString(type)}, {"itemCount", count}, {"detail", detail.IsNull() ? "" : detail.Dump()}};
  if (!id.empty()) content.Set("id", id);
  if (!answerId.empty()) content.Set("answerId", answerId);
  return content.Dump();
}

namespace FriendsCommon {

std::string GetTypeString(const std::string& typeName) {
  return typeName == ToString(ItemType::Diamond) ? "chips" : Util::ToLower(typeName) + "s";
}

bool CheckItemIsEnough(ItemType type, int count) {
  return CommonTools::Contains(Gift::kTypes, type) && Owned(type) >= count;
}

RewardItem GetMessageItemType(const PlayerMessageItem& message) {
  RewardItem item;
  if (const auto gift = Gift::Of(message)) {
    item.type = ToString(gift->type);
    item.count = gift->count;
  }
  return item;
}

void SendGift(const RewardItem& item, const PlayerData& to) {
  Gift gift{TypeOf(item.type), item.count, {}, NewGiftId()};
  if (!FriendActions::RequireOnline() || !RequireRoomToSend(ConstDefine::SendGift) || !Choose(gift)) return;
  // Taking the items saves the note and the gift with them, so that a refund can never find more than was taken, nor
  // less, and the friend gets what the player has paid for even after a kill.
  OpenGifts::Add(ConstDefine::SendGift, to.gameId, gift);
  BingoCommonFunction::SendRequestAndSendGiftMessage(ConstDefine::SendGift, ToString(gift.type), gift.count, to.gameId,
                                                     gift.detail, gift.id);
  ChangeHoldings(gift, false);
  OutgoingGifts::SendAll();
  FriendActions::ShowNotice(
      fmt::format("Well done,You have send {} {} to your friend {}", item.count, GetTypeString(item.type), to.name));
}

void RequestGift(const RewardItem& item, const PlayerData& from) {
  const Gift request{TypeOf(item.type), item.count, {}, NewGiftId()};
  if (!FriendActions::RequireOnline() || !RequireRoomToSend(ConstDefine::RequestGift)) return;
  OpenGifts::Add(ConstDefine::RequestGift, from.gameId, request);
  BingoCommonFunction::SendRequestAndSendGiftMessage(ConstDefine::RequestGift, ToString(request.type), request.count,
                                                     from.gameId, {}, request.id);
  AccountDataManager::SaveData();
  OutgoingGifts::SendAll();
  FriendActions::ShowNotice("Request Success");
}

bool RequireRoomToSend(int awaited) {
  if (awaited == ConstDefine::RequestGift && OpenGifts::IsFull(awaited)) {
    FriendActions::ShowNotice("Too many requests are waiting for an answer, please try again later");
    return false;
  }
  if ((awaited != 0 && OpenGifts::IsFull(awaited)) || OutgoingGifts::IsFull()) {
    FriendActions::ShowNotice("Too many gifts are waiting for an answer, please try again later");
    return false;
  }
  return true;
}

bool RequireRoomToTake(const PlayerMessageItem& answer) {
  const bool grants =
      answer.ContentType == ConstDefine::AcceptRequestGift || answer.ContentType == ConstDefine::RejectSendGift;
  const std::optional<Gift> gift = grants ? Gift::Of(answer) : std::nullopt;
  if (!gift || HasRoomFor(*gift)) return true;
  FriendActions::ShowNotice(
      fmt::format("You cannot hold any more {}, please try again later", GetTypeString(ToString(gift->type))));
  return false;
}

bool RequireFriendsKnown() {
  if (FriendsManager::instance().IsKnown()) return true;
  FriendActions::ShowNotice("No connection, please try again later");
  FriendsMessageReciver::instance().UpdateFriendsList();
  return false;
}

void TakeAnsweredGift(int contentType, const std::string& target, const std::string& content) {
  PlayerMessageItem taken;
  taken.send = target;
  taken.ContentType = ConstDefine::SendGift;  // The answer carries the gift as it came.
  taken.Content = content;
  const std::optional<Gift> gift = contentType == ConstDefine::AcceptSendGift ? Gift::Of(taken) : std::nullopt;
  // An answer without its own id was stored by an older game, which granted the gift as the player took it.
  const bool waitedForReceipt = gift && !gift->id.empty() && !Json::Parse(content)["answerId"].Text().empty();
  if (!waitedForReceipt) return AccountDataManager::SaveData();
  Receive(*gift);
}

void GiveBack(int contentType, const std::string& target, const std::string& content) {
  PlayerMessageItem sent;
  sent.send = target;
  sent.ContentType = contentType;
  sent.Content = content;
  const std::optional<Gift> gift = Gift::Of(sent);
  if (gift && (contentType == ConstDefine::SendGift || contentType == ConstDefine::RequestGift)) {
    OpenGifts::Forget(contentType, target, gift->id);
  }
  // A gift's items, or those paid for a friend's request, were taken when it was noted for sending.
  if (gift && (contentType == ConstDefine::SendGift || contentType == ConstDefine::AcceptRequestGift)) {
    return ChangeHoldings(*gift, true);
  }
  AccountDataManager::SaveData();
}

}  // namespace FriendsCommon

namespace BingoCommonFunction {

void SendRequestAndSendGiftMessage(int contentType, const std::string& typeName, int count, const std::string& gameId,
                                   const Json& detail, const std::string& id) {
  OutgoingGifts::Add(Gift{TypeOf(typeName), count, detail, id}.ToContent(), gameId, ConstDefine::ReadAndOperation,
                     contentType);
}

Json GetPowerItemsArrayList(int count) {
  Json list;
  for (const RewardItem& item : BingoDataMannager::GetPowerItemsByCount(count).value_or(std::vector<RewardItem>())) {
    list.Add({{"type", item.type}, {"count", item.count}});
  }
  return list;
}

void ChangePowerData(const Json& powerUps, bool isAdd) {
  if (powerUps.Items().empty()) return;
  for (const Json& entry : powerUps.Items()) {
    BingoDataMannager::ChangeToolsCount(TypeOf(entry["type"]), entry["count"].AsInt() * (isAdd ? 1 : -1), false);
  }
  BingoDataMannager::SaveToolsData();
}

bool DoSelfRequestAndSendRelult(const PlayerMessageItem& message, int result) {
  std::optional<Gift> gift = Gift::Of(message);
  // Gifts and requests are between friends: a stranger's is only read.
  if (!gift || !FriendsManager::instance().GetFriend(message.send)) return false;
  if (result == ConstDefine::AcceptRequestGift && !Choose(*gift)) return false;
  // A copy that a kill made the giver send again: taking it, or refunding it, would give the gift twice.
  const bool isGift = result == ConstDefine::AcceptSendGift || result == ConstDefine::RejectSendGift;
  if (isGift && TakenGifts::Contains(message.send, gift->id)) return false;
  if (isGift) TakenGifts::Note(message.send, gift->id);
  // What the player cannot hold goes back to its giver.
  if (result == ConstDefine::AcceptSendGift && !HasRoomFor(*gift)) result = ConstDefine::RejectSendGift;
  // The answer is saved with the items that it takes or grants, and sent once the caller has saved the message's end.
  Gift answer = *gift;
  answer.answerId = NewGiftId();
  OutgoingGifts::Add(answer.ToContent(), message.send, ConstDefine::OnlyRead, result);
  if (result == ConstDefine::AcceptRequestGift) ChangeHoldings(*gift, false);
  // Another device of the player's may answer the gift too, and only the answer that the server takes first counts:
  // a gift with an id is the player's once its receipt says so. An older game's gets no receipt.
  if (result == ConstDefine::AcceptSendGift && gift->id.empty()) Receive(*gift);
  return true;
}

bool DoOtherRequestAndSendRelult(const PlayerMessageItem& message) {
  const std::optional<Gift> answered = Gift::Of(message);
  if (!answered || !HasRoomFor(*answered)) return false;
  const std::optional<Gift> owed = OpenGifts::Take(message, *answered);
  if (!owed) return false;
  if (message.ContentType == ConstDefine::AcceptRequestGift) Receive(*owed);
  if (message.ContentType == ConstDefine::RejectSendGift) ChangeHoldings(*owed, true);
  // A grant has saved the strike with it already; an answer that grants nothing is saved here.
  AccountDataManager::SaveData();
  return true;
}

}  // namespace BingoCommonFunction
