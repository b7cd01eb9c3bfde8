#pragma once

#include <filesystem>
#include <string>

/// A content folder of a few files, for tests of the compiler and of what reads its output:
///   sprites    Sprite/Icons/{coin,gem}, Bingo/level/Class/1/{bg,letters/a}
///   templates  Prefabs/{Shop,Bank,GameResUpdateUI} show the coin; Bingo/level/Class/2/Room shows level 1's bg
///   text       GameData/Rules
namespace SmallContent {

void Write(const std::string& file, const std::string& text);
/// Writes the files above, on the first call only, compiles the folder and makes the result the game's assets.
void Compile();

std::filesystem::path OutputFolder();
std::filesystem::path CacheFolder();

}  // namespace SmallContent
