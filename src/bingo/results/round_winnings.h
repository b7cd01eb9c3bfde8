#pragma once

#include <vector>

#include "core/catalogues/game_play_type.h"

/// What a round has won, worked out once, when it ends. The round's figures are completed as its results show them,
/// and all that they pay, with what the round's power-ups add and the puzzle pieces that it found, is owed in one
/// save: the results then pay that debt as their icons land, and whatever a kill leaves of it, the next lobby pays. A
/// kill between the round's end and its results, or while they wait for the player, loses nothing.
namespace RoundWinnings {

/// The diamonds that the round's bingos pay.
using BingoDiamonds = int (*)();
/// The rule of most rooms: one card's bet for each paid bingo.
int BetPerBingo();
/// For a kind of room whose bingos pay in diamonds by a rule of its own. Returns true, so that a variant can register
/// its rule as it starts.
bool CountBingoDiamondsBy(GamePlayType type, BingoDiamonds rule);

/// Completes the round's figures and owes what they pay. Once a round: until the next round starts, it does nothing.
void Owe();
/// The pieces of the level's puzzle that the round found on its cards and owes, chosen when it was owed among those
/// missing; at most as many as were missing. The results place these and no others.
const std::vector<int>& Pieces();

}  // namespace RoundWinnings
