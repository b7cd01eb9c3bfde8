#pragma once

#include "social/gifts.h"

/// The gifts that the player has sent and those they have asked for, until the other player's answer is taken. They
/// are kept in the per-user store, because an answer is written by another player: it may give the player back no more
/// than one of these, and only once.
namespace OpenGifts {

/// Notes a gift (`SendGift`) sent to that player, or a request (`RequestGift`) made of them. Without `isSave` it
/// reaches the disk with the store's next save, which should be the one that takes the gift's items.
void Add(int contentType, const std::string& gameId, const Gift& gift, bool isSave = true);

/// For an answer to one of them, from the player it went to, about the same item and at most as many: strikes it off
/// and returns what the answer may hand over. Otherwise nothing. The strike is not saved: the caller saves it together
/// with what it grants.
std::optional<Gift> Take(const PlayerMessageItem& answer, const Gift& answered);

}  // namespace OpenGifts
