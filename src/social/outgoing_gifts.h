#pragma once

#include <string>

/// The gifts that the player has given, and the answers to other players' gifts and requests, until they are sent. They
/// are kept in the per-user store: the save that takes the player's items, or marks the message as answered, holds
/// them too, so that a kill before they leave the device loses none. Whatever is left is sent at the next login, and a
/// copy sent twice gives nothing twice, since the other player takes an answer only against a gift or request of
/// theirs.
namespace OutgoingGifts {

/// Notes a message for the other player. It reaches the disk with the store's next save, which should be the one that
/// makes the change it tells of.
void Add(const std::string& content, const std::string& target, int kind, int contentType);

/// If the player is logged in: saves the store, sends what waits, and saves that it has gone. An answer must leave
/// before the server hears that the message it answers is done, since the server checks it against that message.
void SendAll();

}  // namespace OutgoingGifts
