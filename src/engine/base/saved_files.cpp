#include "engine/base/saved_files.h"

#include <map>

#include "engine/base/files.h"
#include "engine/base/guard.h"
#include "engine/base/shutdown.h"

namespace fs = std::filesystem;

namespace {

/// The content that each file should have, but could not be given.
std::map<fs::path, std::string>& Waiting() {
  // Never destroyed: destruction steps that run while the program exits may still save.
  static auto* const waiting = [] {
    Shutdown::Add([] { SavedFiles::CatchUp(); });
    return new std::map<fs::path, std::string>;
  }();
  return *waiting;
}

/// The failure has been reported already, when the content began to wait.
bool WriteAgain(const fs::path& file, const std::string& bytes) {
  try {
    Files::Replace(file, bytes);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace

std::optional<std::string> SavedFiles::Read(const fs::path& file) {
  return Waiting().contains(file) ? Waiting().at(file) : Files::ReadIfPresent(file);
}

void SavedFiles::Replace(const fs::path& file, std::string bytes) {
  const bool wasWaiting = Waiting().erase(file) > 0;
  const bool written = wasWaiting ? WriteAgain(file, bytes) : Guarded("saving", [&] { Files::Replace(file, bytes); });
  if (!written) Waiting()[file] = std::move(bytes);
}

void SavedFiles::Append(const fs::path& file, const std::string& bytes) {
  if (Waiting().contains(file)) return Replace(file, Waiting().at(file) + bytes);
  if (Guarded("saving", [&] { Files::Append(file, bytes); })) return;
  Waiting()[file] = Files::ReadIfPresent(file).value_or("") + bytes;
}

void SavedFiles::Remove(const fs::path& path) {
  const std::string folder = path / "";
  std::erase_if(Waiting(),
                [&](const auto& entry) { return entry.first == path || entry.first.native().starts_with(folder); });
  fs::remove_all(path);
}

bool SavedFiles::CatchUp() {
  std::erase_if(Waiting(), [](const auto& entry) { return WriteAgain(entry.first, entry.second); });
  return Waiting().empty();
}
