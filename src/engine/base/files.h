#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

/// Whole-file operations; bytes travel as `std::string`. Failures throw `std::system_error`, naming the file.
/// Usable from any thread.
namespace Files {

/// The most that a read takes unless it is given its own limit: far more than any of the game's files.
inline constexpr size_t kLargestFile = size_t{1} << 30;

/// Thrown for something that is there in place of a file but cannot be one of ours: a folder, a pipe, a device, or
/// a file larger than the reader's limit. Unlike a file that cannot be opened, it has been looked at, and found wrong.
struct NotAFile : std::system_error {
  using std::system_error::system_error;
};

/// Reads only regular files, and only up to `largest` bytes, so that nothing in place of a file can keep it waiting
/// or growing.
std::string Read(const std::filesystem::path& file, size_t largest = kLargestFile);
/// Nothing for a file that does not exist. Other failures throw: an unreadable file is not an empty one.
std::optional<std::string> ReadIfPresent(const std::filesystem::path& file, size_t largest = kLargestFile);

/// Replaces the content atomically: after a kill or a full disk the file holds the old bytes or the new.
/// Like `Append`, it creates the file and its folders when they are missing.
void Replace(const std::filesystem::path& file, std::string_view bytes);
/// `Replace` for a small file that is saved again and again. The content that it replaces stays beside it, in a spare
/// named as the file with ".spare" added, which the next call writes over, waits for and swaps with the file in one
/// step: creating a file and freeing another at every save costs the system twice the time. When the spare cannot be
/// written, or the file system cannot swap two names, it replaces as `Replace` does.
void Rewrite(const std::filesystem::path& file, std::string_view bytes);
/// Writes `bytes` over those at `offset` of a file of `size` bytes, in its place, without waiting for the disk.
/// A kill or a power cut may leave any mix of the old bytes and the new, so it suits only a change that every such
/// mix leaves sound. False, writing nothing, when the file is missing or of another size.
bool Overwrite(const std::filesystem::path& file, size_t offset, std::string_view bytes, size_t size);
/// A write that fails is taken back, so that the file does not end in half of `bytes`.
void Append(const std::filesystem::path& file, std::string_view bytes);
/// Deletes a file with its spare, or a whole folder.
void Remove(const std::filesystem::path& path);
/// Renames a damaged file to a free name beside it, which is returned.
std::filesystem::path SetAside(const std::filesystem::path& file);

/// Whether a path from outside names a file inside whichever folder it is appended to.
bool IsSafeRelativePath(std::string_view path);
/// Makes a text from outside fit to be one step of a path. Ordinary names stay as they are; different texts stay
/// different.
std::string SafeName(std::string_view text);

/// Deletes, anywhere under a folder, the temporary files of replacements that a kill cut short.
void RemoveLeftovers(const std::filesystem::path& folder);

}  // namespace Files
