#pragma once

#include <span>

#include "lobby/rewards/reward.h"

/// The rewards that the player has earned, but that a popup has yet to hand over. They are kept in the per-user store,
/// so that quitting under the popup loses nothing.
namespace PromisedRewards {

void Add(const Reward& reward);
/// All in one save, so that a kill leaves all of them owed or none.
void Add(std::span<const Reward> rewards);
/// Strikes a reward off, for the caller to grant. Returns false when it has been paid already.
[[nodiscard]] bool Take(const Reward& reward);
/// Takes it and grants it.
void Pay(const Reward& reward);
/// Pays whatever is left, without a popup.
void PayAll();

}  // namespace PromisedRewards
