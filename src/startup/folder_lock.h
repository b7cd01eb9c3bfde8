#pragma once

#include <filesystem>

/// One data folder, one game: two copies on the same saves would each overwrite what the other saved.
namespace FolderLock {

/// Holds the folder for the rest of the run, in place of any folder held before. Throws `std::runtime_error` when
/// another running copy of the game holds it. The hold is the kernel's, so it ends with the process, however it ends.
void Take(const std::filesystem::path& folder);
/// Lets the folder go, as the end of the process would.
void Release();

}  // namespace FolderLock
