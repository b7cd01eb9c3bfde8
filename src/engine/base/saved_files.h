#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/files.h"

/// The files that hold a player's progress. Saving happens in the middle of the game's steps, and a full disk must not
/// break those off: content that cannot be written is reported as a guarded error and waits in memory, where reads
/// find it, until it can be. A folder that refuses writes stops saving instead, as a save that cannot be read does.
/// Main thread only.
namespace SavedFiles {

/// Far more than any save grows to; anything larger is not one of ours.
inline constexpr size_t kLargestSave = size_t{64} << 20;

/// Nothing when there is no such file. Something there that is no save, such as a folder, a pipe, a device or a file
/// too large, is damaged: it is set aside as "*.damaged", with a warning, and counts as missing. A file that is there
/// but cannot be read at all may hold the player's progress, which a fresh save would bury: saving stops instead.
std::optional<std::string> Read(const std::filesystem::path& file);
/// Moves a save whose content is damaged out of the way, as "*.damaged", with a warning that starts with `why`.
void SetAside(const std::filesystem::path& file, const std::string& why);
/// Returns whether the bytes are on the disk now, rather than waiting or dropped because saving has stopped.
bool Replace(const std::filesystem::path& file, std::string bytes);
/// `Files::Overwrite`, for a file with nothing waiting to be written. False, writing nothing, when it cannot: the
/// caller replaces the whole content instead, which also reports what went wrong.
bool Overwrite(const std::filesystem::path& file, size_t offset, std::string_view bytes, size_t size);
void Append(const std::filesystem::path& file, const std::string& bytes);
/// Removes a file or a whole folder, with whatever waits to be written there.
void Remove(const std::filesystem::path& path);

/// Tries again to write what waits, as also happens when the program exits. Returns whether all is saved now.
bool CatchUp();

/// Why saving has stopped for the rest of the run, once a saved file could not be read, or a write was refused for
/// the folder's permissions or a read-only file system. From then on nothing is written, removed or read, so that
/// whatever is on the disk stays as it is; the game is expected to say so and end.
std::optional<std::string> Stopped();
/// Whether it stopped for a refused write, rather than for a save that could not be read.
bool StoppedForWriting();

}  // namespace SavedFiles
