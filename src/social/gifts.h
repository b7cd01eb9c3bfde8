#pragma once

#include <array>

#include "data/item_type.h"
#include "data/tables/table_rows.h"
#include "social/player_messages.h"

/// The content of a gift, of a request for one, or of an answer to either.
struct Gift {
  static constexpr std::array kTypes{ItemType::Coin, ItemType::Diamond, ItemType::Key, ItemType::Power};

  /// Another player wrote it, so nothing comes back unless all of it is sound.
  static std::optional<Gift> Of(const PlayerMessageItem& message);
  std::string ToContent() const;

  ItemType type = ItemType::None;
  int count = 0;
  /// For power-ups that change hands, a list of {"type", "count"} that adds up to `count`; otherwise null.
  Json detail;
  /// Of the sender's making for a gift or a request, and the same in every copy of it that is sent, so that it is taken
  /// once; an answer carries the id of what it answers. Empty in what older games sent.
  std::string id;
  /// Of the answering game's making, new for each answer and the same in every copy of it, so that the server tells
  /// the answers of two devices apart from copies of one. Empty except in an answer that this game sends.
  std::string answerId;
};

namespace FriendsCommon {

/// The plural word for an item type's name.
std::string GetTypeString(const std::string& typeName);
bool CheckItemIsEnough(ItemType type, int count);
/// Empty for a message that holds no sound gift.
RewardItem GetMessageItemType(const PlayerMessageItem& message);

/// These tell the player how it went. A gift leaves the player's holdings at once, and comes back if the server
/// refuses it.
void SendGift(const RewardItem& item, const PlayerData& to);
void RequestGift(const RewardItem& item, const PlayerData& from);

/// Whether another gift or request (`awaited`, its content type), or an answer (0), can be noted until the server has
/// it and until it is answered. Requests have a bound of their own, so that those never answered do not stop gifts. If
/// not, the player is told so, and the caller must change nothing.
bool RequireRoomToSend(int awaited);
/// Whether the player can hold what an answer to their gift or request gives. If not, the player is told so, and the
/// answer must wait: it is the friend's, who gets it back only if the server hears that it was refused.
bool RequireRoomToTake(const PlayerMessageItem& answer);

/// Whether the friend list has come, so that a gift or request can be told to be a friend's or a stranger's. If not,
/// the player is told so and the list is asked for again, and the caller must change nothing: a friend's gift that
/// was taken for a stranger's would be dismissed, and lost.
bool RequireFriendsKnown();

/// The server has taken an answer of the player's as the only one to its gift or request: grants a gift that it takes,
/// in the caller's save.
void TakeAnsweredGift(int contentType, const std::string& target, const std::string& content);

/// The server has refused a gift, a request or an answer of the player's: gives back what it took, if anything, and
/// forgets what it was owed for, all in one save.
void GiveBack(int contentType, const std::string& target, const std::string& content);

}  // namespace FriendsCommon
