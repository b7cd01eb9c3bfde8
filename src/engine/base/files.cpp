#include "engine/base/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr char kTemporaryExtension[] = ".new";
constexpr char kSpareExtension[] = ".spare";

/// An open file whose every operation is checked.
class OpenFile {
 public:
  OpenFile(fs::path path, int flags)
      : m_Path(std::move(path)), m_Handle(open(m_Path.c_str(), flags | O_CLOEXEC, 0666)) {
    Check(m_Handle, "open");
  }
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() { close(m_Handle); }

  /// Looks before it reads: what is not a regular file, or is larger than `largest`, is never read.
  std::string ReadAll(size_t largest) const {
    const off_t size = RegularFileSize();
    if (static_cast<uintmax_t>(size) > largest) TooLarge(largest);
    std::string bytes;
    std::array<char, 1 << 16> block;
    while (const ssize_t count = Check(TEMP_FAILURE_RETRY(read(m_Handle, block.data(), block.size())), "read")) {
      // It may be growing as it is read.
      if (bytes.size() + count > largest) TooLarge(largest);
      bytes.append(block.data(), count);
    }
    return bytes;
  }

  off_t RegularFileSize() const {
    struct stat status {};
    Check(fstat(m_Handle, &status), "examine");
    if (!S_ISREG(status.st_mode)) {
      throw Files::NotAFile(std::make_error_code(std::errc::invalid_argument),
                            fmt::format("{} is not a file but {}", m_Path.string(), KindOf(status.st_mode)));
    }
    return status.st_size;
  }

  void WriteAndSync(std::string_view bytes) const {
    while (!bytes.empty()) {
      bytes.remove_prefix(Check(TEMP_FAILURE_RETRY(write(m_Handle, bytes.data(), bytes.size())), "write"));
    }
    Check(fsync(m_Handle), "sync");
  }

  /// Whether this program alone now writes the file, and it is still the one at its path: a second writer of the same
  /// file, here or in another program, holds it while it writes it and until it has swapped it in under another name.
  /// Held until the file is closed.
  bool HoldAlone() const {
    struct stat opened {
    }, named{};
    return flock(m_Handle, LOCK_EX | LOCK_NB) == 0 && fstat(m_Handle, &opened) == 0 &&
           stat(m_Path.c_str(), &named) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
  }

  /// Makes the file hold `bytes` alone, written over what it held, and waits for the disk.
  void RewriteAndSync(std::string_view bytes) const {
    const auto size = static_cast<off_t>(bytes.size());
    const bool longer = RegularFileSize() > size;
    WriteAt(0, bytes);
    // Only what was longer needs cutting: a write past the end makes the file longer by itself.
    if (longer) Check(ftruncate(m_Handle, size), "shorten");
    Check(fsync(m_Handle), "sync");
  }

  void WriteAt(size_t offset, std::string_view bytes) const {
    while (!bytes.empty()) {
      const ssize_t count = TEMP_FAILURE_RETRY(pwrite(m_Handle, bytes.data(), bytes.size(), offset));
      bytes.remove_prefix(Check(count, "write"));
      offset += count;
    }
  }

 private:
  ssize_t Check(ssize_t result, const char* action) const {
    if (result >= 0) return result;
    const int cause = errno;
    throw std::system_error(cause, std::generic_category(), fmt::format("cannot {} {}", action, m_Path.string()));
  }

  [[noreturn]] void TooLarge(size_t largest) const {
    throw Files::NotAFile(std::make_error_code(std::errc::file_too_large),
                          fmt::format("{} is larger than {} bytes", m_Path.string(), largest));
  }

  static const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
  }

  fs::path m_Path;
  int m_Handle;
};

/// Creates the file's folders only when they turn out to be missing: looking for them first would cost every write
/// another question to the system.
OpenFile OpenCreatingFolders(const fs::path& file, int flags) {
  try {
    return OpenFile(file, flags);
  } catch (const std::system_error& error) {
    if (error.code() != std::errc::no_such_file_or_directory || !file.has_parent_path()) throw;
  }
  fs::create_directories(file.parent_path());
  return OpenFile(file, flags);
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < ' '; }

}  // namespace

// Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
std::string Files::Read(const fs::path& file, size_t largest) {
  return OpenFile(file, O_RDONLY | O_NONBLOCK).ReadAll(largest);
}

std::optional<std::string> Files::ReadIfPresent(const fs::path& file, size_t largest) {
  try {
    return Read(file, largest);
  } catch (const std::system_error& error) {
    // Only a missing file is missing: one in a folder that is not a folder cannot be read, and is no empty one.
    if (error.code() == std::errc::no_such_file_or_directory) return std::nullopt;
    throw;
  }
}

void Files::Replace(const fs::path& file, std::string_view bytes) {
  // Named after the thread, so that two writers of one file never share a temporary one.
  const fs::path temporary = fmt::format("{}.{}{}", file.string(), gettid(), kTemporaryExtension);
  try {
    OpenCreatingFolders(temporary, O_WRONLY | O_CREAT | O_TRUNC).WriteAndSync(bytes);
    fs::rename(temporary, file);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
}

void Files::Rewrite(const fs::path& file, std::string_view bytes) {
  const fs::path spare = file.string() + kSpareExtension;
  std::error_code ignored;
  std::optional<OpenFile> output;
  try {
    output.emplace(spare, O_WRONLY | O_CREAT | O_NONBLOCK);
  } catch (const std::system_error&) {
    // A missing folder or something in the spare's place: the plain way creates the folders, or fails as a
    // replacement fails.
    return Replace(file, bytes);
  }
  // Two writers of one file never share a spare, as they never share a temporary file.
  if (!output->HoldAlone()) return Replace(file, bytes);
  try {
    output->RewriteAndSync(bytes);
  } catch (const std::system_error&) {
    // A full disk: the spare gives its room back.
    fs::remove(spare, ignored);
    return Replace(file, bytes);
  }
  // Swapping fails while the file is missing, and on a file system that cannot swap two names.
  if (renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0) return;
  try {
    fs::rename(spare, file);
  } catch (...) {
    fs::remove(spare, ignored);
    throw;
  }
}

bool Files::Overwrite(const fs::path& file, size_t offset, std::string_view bytes, size_t size) {
  std::optional<OpenFile> output;
  try {
    output.emplace(file, O_WRONLY | O_NONBLOCK);
  } catch (const std::system_error& error) {
    if (error.code() == std::errc::no_such_file_or_directory) return false;
    throw;
  }
  if (static_cast<uintmax_t>(output->RegularFileSize()) != size || offset + bytes.size() > size) return false;
  output->WriteAt(offset, bytes);
  return true;
}

void Files::Append(const fs::path& file, std::string_view bytes) {
  // As for reading: a pipe in its place must not keep the writer waiting.
  const OpenFile output = OpenCreatingFolders(file, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK);
  const auto oldSize = output.RegularFileSize();
  try {
    output.WriteAndSync(bytes);
  } catch (...) {
    std::error_code ignored;
    fs::resize_file(file, oldSize, ignored);
    throw;
  }
}

void Files::Remove(const fs::path& path) {
  fs::remove_all(path);
  fs::remove(path.string() + kSpareExtension);
}

fs::path Files::SetAside(const fs::path& file) {
  fs::path aside = file.string() + ".damaged";
  for (int number = 2; fs::exists(aside); ++number) aside = fmt::format("{}.damaged{}", file.string(), number);
  fs::rename(file, aside);
  return aside;
}

bool Files::IsSafeRelativePath(std::string_view text) {
  if (std::ranges::any_of(text, [](char c) { return IsControl(c) || c == '\\' || c == ':'; })) return false;
  const fs::path path = text;
  if (path.is_absolute() || !path.has_filename() || path.filename() == ".") return false;
  return std::find(path.begin(), path.end(), "..") == path.end();
}

std::string Files::SafeName(std::string_view text) {
  const bool namesAFolder = text == "." || text == "..";
  std::string name;
  for (const char c : text) {
    if (namesAFolder || IsControl(c) || c == '/' || c == '\\' || c == '%') {
      name += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    } else {
      name += c;
    }
  }
  return name;
}

void Files::RemoveLeftovers(const fs::path& folder) {
  // A younger one may be in use by a second program on the same folder.
  const auto abandoned = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ignored)) {
    if (entry.path().extension() != kTemporaryExtension || !entry.is_regular_file(ignored)) continue;
    if (entry.last_write_time(ignored) < abandoned) fs::remove(entry, ignored);
  }
}
