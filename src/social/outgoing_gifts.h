#pragma once

#include <string>

#include "core/json.h"

/// The gifts and requests that the player sends, and the answers to other players' gifts and requests, until the
/// server's receipt says that it has stored them. They are kept in the per-user store: the save that takes the player's
/// items, or marks the message as answered, holds them too, so that a kill before they leave the device loses none.
/// What has no receipt is sent again on the next link and at the next login; the server takes a copy once, and the
/// other player takes an answer only against a gift or request of theirs.
namespace OutgoingGifts {

/// So many wait at most; a new one is refused while they do, since each is owed to someone.
constexpr size_t kMostKept = 200;

bool IsFull();

/// Notes a message for the other player. It reaches the disk with the store's next save, which should be the one that
/// makes the change it tells of.
void Add(const std::string& content, const std::string& target, int kind, int contentType);

/// If the player is logged in: saves the store, and sends what has not gone yet on this link. An answer must leave
/// before the server hears that the message it answers is done, since the server checks it against that message.
void SendAll();

/// The server's reply to one of them, {"Code", "Target", "Contenttype", "Id"}. Code 1 strikes it off and, in the same
/// save, grants a gift that it takes; code 0 strikes it off and gives back what it took. Anything else, and a reply
/// that names no id, changes nothing.
void TakeReceipt(const Json& receipt);

/// The link is down, so the receipts of what went on it will not come: it goes again with the next `SendAll`, which
/// comes once the player is announced on the new link.
void ForgetSent();

}  // namespace OutgoingGifts
