#pragma once

#include "social/player_messages.h"

/// The likes that other players give the player. A like counts once a day for each of them, however often it comes.
namespace LikesReceived {

/// Adds the like to the player's statistics if it is its sender's first of the day, and not one that was counted
/// already and comes again. Returns whether it counted; then the statistics must be saved, which saves this too.
bool Count(const PlayerMessageItem& like);

}  // namespace LikesReceived
