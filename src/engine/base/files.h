#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Whole-file operations; bytes travel as `std::string`. Failures throw `std::system_error`, naming the file.
/// Usable from any thread.
namespace Files {

std::string Read(const std::filesystem::path& file);
/// Nothing for a file that does not exist. Other failures throw: an unreadable file is not an empty one.
std::optional<std::string> ReadIfPresent(const std::filesystem::path& file);

/// Replaces the content atomically: after a kill or a full disk the file holds the old bytes or the new.
/// Like `Append`, it creates the file and its folders when they are missing.
void Replace(const std::filesystem::path& file, std::string_view bytes);
/// A write that fails is taken back, so that the file does not end in half of `bytes`.
void Append(const std::filesystem::path& file, std::string_view bytes);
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
