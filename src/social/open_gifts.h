#pragma once

#include "social/gifts.h"

/// The gifts that the player has sent and those they have asked for, until the other player's answer is taken. They
/// are kept in the per-user store, because an answer is written by another player: it may give the player back no more
/// than one of these, and only once.
namespace OpenGifts {

/// So many gifts wait at most. Each may be owed back, so none is ever dropped: a new one is refused while they wait.
constexpr size_t kMostGiftsKept = 200;
/// And so many requests, which cost nothing, so that those that are never answered cannot stop the gifts. The server
/// says when one will never be answered, and its note then goes.
constexpr size_t kMostRequestsKept = 50;

/// For gifts (`SendGift`) or requests (`RequestGift`).
bool IsFull(int contentType);

/// Notes a gift (`SendGift`) sent to that player, or a request (`RequestGift`) made of them. It reaches the disk with
/// the store's next save, which should be the one that takes the gift's items or that notes it for sending.
void Add(int contentType, const std::string& gameId, const Gift& gift);

/// For an answer to one of them, from the player it went to and about the same item: strikes it off and returns what
/// the answer may hand over. An answer with an id takes only the one with that id and as many items, or one noted
/// without an id by an older game; one without, from an older game, the oldest of its size, or else the oldest that
/// holds at least as many. Otherwise nothing. The strike is not saved: the caller saves it together with what it
/// grants.
std::optional<Gift> Take(const PlayerMessageItem& answer, const Gift& answered);

/// Strikes off the gift or request with that id, which the server has refused, without saving.
void Forget(int contentType, const std::string& gameId, const std::string& id);

}  // namespace OpenGifts
