#include "engine/base/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr char kTemporaryExtension[] = ".new";

/// An open file whose every operation is checked.
class OpenFile {
 public:
  OpenFile(fs::path path, int flags)
      : m_Path(std::move(path)), m_Handle(open(m_Path.c_str(), flags | O_CLOEXEC, 0666)) {
    Check(m_Handle, "open");
  }
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() { close(m_Handle); }

  std::string ReadAll() const {
    std::string bytes;
    std::array<char, 1 << 16> block;
    while (const ssize_t count = Check(TEMP_FAILURE_RETRY(read(m_Handle, block.data(), block.size())), "read")) {
      bytes.append(block.data(), count);
    }
    return bytes;
  }

  void WriteAndSync(std::string_view bytes) const {
    while (!bytes.empty()) {
      bytes.remove_prefix(Check(TEMP_FAILURE_RETRY(write(m_Handle, bytes.data(), bytes.size())), "write"));
    }
    Check(fsync(m_Handle), "sync");
  }

 private:
  ssize_t Check(ssize_t result, const char* action) const {
    if (result >= 0) return result;
    const int cause = errno;
    throw std::system_error(cause, std::generic_category(), fmt::format("cannot {} {}", action, m_Path.string()));
  }

  fs::path m_Path;
  int m_Handle;
};

void CreateFolderOf(const fs::path& file) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < ' '; }

}  // namespace

std::string Files::Read(const fs::path& file) { return OpenFile(file, O_RDONLY).ReadAll(); }

std::optional<std::string> Files::ReadIfPresent(const fs::path& file) {
  if (!fs::exists(file)) return std::nullopt;
  return Read(file);
}

void Files::Replace(const fs::path& file, std::string_view bytes) {
  CreateFolderOf(file);
  // Named after the thread, so that two writers of one file never share a temporary one.
  const fs::path temporary = fmt::format("{}.{}{}", file.string(), gettid(), kTemporaryExtension);
  try {
    OpenFile(temporary, O_WRONLY | O_CREAT | O_TRUNC).WriteAndSync(bytes);
    fs::rename(temporary, file);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
}

void Files::Append(const fs::path& file, std::string_view bytes) {
  CreateFolderOf(file);
  const OpenFile output(file, O_WRONLY | O_CREAT | O_APPEND);
  const auto oldSize = fs::file_size(file);
  try {
    output.WriteAndSync(bytes);
  } catch (...) {
    std::error_code ignored;
    fs::resize_file(file, oldSize, ignored);
    throw;
  }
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
