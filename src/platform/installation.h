#pragma once

#include <string>

/// What a phone keeps for one installation of the game.
namespace Installation {

/// Made once at random and kept in the data folder, so that two folders are two players.
std::string Identifier();

}  // namespace Installation
