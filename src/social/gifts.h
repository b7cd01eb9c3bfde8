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

/// Whether another gift or request (`awaitsAnswer`), or an answer, can be noted until the server has it and until it
/// is answered. If not, the player is told so, and the caller must change nothing.
bool RequireRoomToSend(bool awaitsAnswer);

/// Whether the friend list has come, so that a gift or request can be told to be a friend's or a stranger's. If not,
/// the player is told so and the list is asked for again, and the caller must change nothing: a friend's gift that
/// was taken for a stranger's would be dismissed, and lost.
bool RequireFriendsKnown();

/// The server has refused a gift, a request or an answer of the player's: gives back what it took, if anything, and
/// forgets what it was owed for, all in one save.
void GiveBack(int contentType, const std::string& target, const std::string& content);

}  // namespace FriendsCommon
