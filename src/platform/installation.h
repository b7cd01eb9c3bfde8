#pragma once

#include <string>

/// What a phone keeps for one installation of the game.
namespace Installation {

/// Made once at random and kept in the data folder, so that two folders are two players. A kept one that is not of
/// the form made here is damaged, and is set aside for a new one.
std::string Identifier();

}  // namespace Installation
