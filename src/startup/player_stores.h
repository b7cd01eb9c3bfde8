#pragma once

#include <string>

/// The two stores that hold a player's data on the device: the key-value store and the record files.
namespace PlayerStores {

/// Whether an id can name a player's folder. One from the server or from a damaged file may not.
bool CanHold(const std::string& uniqueId);
/// Opens both for a player, closing another player's first. A record without a unique id gets this one.
void Open(const std::string& uniqueId);
/// Moves one id's data to another, in place of what that had, and opens it there. Where the first has nothing, the
/// second keeps its own.
void Move(const std::string& fromId, const std::string& toId);

}  // namespace PlayerStores
