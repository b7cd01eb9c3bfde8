#pragma once

#include <string>

/// What a phone keeps for one installation of the game.
namespace Installation {

/// Made once at random and kept in the data folder, so that two folders are two players. A kept one that is not of
/// the form made here is damaged, and is set aside; in the place of a lost or damaged one, the id that names the
/// guest's account folder is taken back, and only without such a folder is a new one made.
std::string Identifier();

}  // namespace Installation
