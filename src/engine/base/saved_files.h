#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// The files that hold a player's progress. Saving happens in the middle of the game's steps, and a full disk must not
/// break those off: content that cannot be written is reported as a guarded error and waits in memory, where reads
/// find it, until it can be. Main thread only.
namespace SavedFiles {

/// Nothing when there is no such file. One that is there but cannot be read, such as a folder, is damaged: it is set
/// aside as "*.damaged", with a warning, and counts as missing.
std::optional<std::string> Read(const std::filesystem::path& file);
void Replace(const std::filesystem::path& file, std::string bytes);
void Append(const std::filesystem::path& file, const std::string& bytes);
/// Removes a file or a whole folder, with whatever waits to be written there.
void Remove(const std::filesystem::path& path);

/// Tries again to write what waits, as also happens when the program exits. Returns whether all is saved now.
bool CatchUp();

}  // namespace SavedFiles
