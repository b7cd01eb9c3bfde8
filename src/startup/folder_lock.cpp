/*
 * Keeps other copies of the game off a data folder by holding a kernel lock on a file in it. The
 * lock counts, not the file, which stays behind after a release.
 */
#include "startup/folder_lock.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

constexpr char kLockFile[] = "lumenfold-in-use";

// The descriptor that carries the lock, or -1 for none, since 0 is a valid one.
int held = -1;

}  // namespace

void FolderLock::Take(const std::filesystem::path& folder) {
  // Goes first because flock treats a second opening as a rival even within one process: taking
  // the same folder again would fail.
  Release();
  // Never truncated or written: a second copy that finds the folder in use leaves it exactly as it was.
  const std::filesystem::path file = folder / kLockFile;
  // O_CLOEXEC keeps the descriptor out of programs started from here, which would otherwise hold
  // the lock on after the game.
  const int handle = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (handle < 0) {
    throw std::runtime_error(fmt::format("cannot use the data folder {}: {}", folder.string(), std::strerror(errno)));
  }
  if (flock(handle, LOCK_EX | LOCK_NB) != 0) {
    // Saved because close may change errno.
    const int cause = errno;
    close(handle);
    if (cause == EWOULDBLOCK) {
      throw std::runtime_error(fmt::format(
          "the data folder {} is in use by another copy of the game; close that one first", folder.string()));
    }
    throw std::runtime_error(fmt::format("cannot use the data folder {}: {}", folder.string(), std::strerror(cause)));
  }
  held = handle;
}

void FolderLock::Release() {
  if (held >= 0) close(held);
  held = -1;
}
