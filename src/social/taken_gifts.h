#pragma once

#include <string>

/// The gifts that the player has taken or refused, by their senders' ids, so that a copy of one that the giver sent
/// again is neither taken nor refused twice. The server stores a copy again once it has forgotten the gift's id, so
/// they are kept as long as it keeps ids: 30 days, and 2000 of each sender, the oldest forgotten first. In the per-user
/// store.
namespace TakenGifts {

/// Whether that gift has been taken or refused. Always false for a gift without an id, from an older game.
bool Contains(const std::string& sender, const std::string& id);
/// Remembers it, to be saved with what its answer grants, or with the caller's save.
void Note(const std::string& sender, const std::string& id);

}  // namespace TakenGifts
