#include "engine/base/saved_files.h"

#include <fmt/core.h>

#include <map>

#include "engine/base/console.h"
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

std::optional<std::string> stopped;

/// Moves a file that is no save out of the way, so that the next save can put a good one in its place and the
/// bytes stay for whoever wants to look at them.
void SetAsideDamaged(const fs::path& file, const std::system_error& failure) {
  std::string outcome;
  try {
    outcome = "set aside as " + Files::SetAside(file).filename().string();
  } catch (const std::system_error& error) {
    outcome = fmt::format("taken as missing, as it cannot be set aside either ({})", error.code().message());
  }
  Console::Print(LogType::Warning, fmt::format("{}: {}", failure.what(), outcome));
}

void Stop(const std::system_error& failure) {
  if (stopped) return;
  stopped = failure.what();
  // Printed whatever the logging switch says: it is why the game ends.
  Console::Print(LogType::Error, "saving stops: " + *stopped);
}

}  // namespace

std::optional<std::string> SavedFiles::Read(const fs::path& file) {
  if (stopped) return std::nullopt;
  if (Waiting().contains(file)) return Waiting().at(file);
  try {
    return Files::ReadIfPresent(file, kLargestSave);
  } catch (const Files::NotAFile& damage) {
    SetAsideDamaged(file, damage);
  } catch (const std::system_error& failure) {
    Stop(failure);
  }
  return std::nullopt;
}

void SavedFiles::Replace(const fs::path& file, std::string bytes) {
  if (stopped) return;
  const bool wasWaiting = Waiting().erase(file) > 0;
  const bool written = wasWaiting ? WriteAgain(file, bytes) : Guarded("saving", [&] { Files::Replace(file, bytes); });
  if (!written) Waiting()[file] = std::move(bytes);
}

void SavedFiles::Append(const fs::path& file, const std::string& bytes) {
  if (stopped) return;
  if (Waiting().contains(file)) return Replace(file, Waiting().at(file) + bytes);
  if (Guarded("saving", [&] { Files::Append(file, bytes); })) return;
  // Read as any save is, so that something there that is no file is set aside rather than thrown out of the step.
  Waiting()[file] = Read(file).value_or("") + bytes;
}

void SavedFiles::Remove(const fs::path& path) {
  if (stopped) return;
  const std::string folder = path / "";
  std::erase_if(Waiting(),
                [&](const auto& entry) { return entry.first == path || entry.first.native().starts_with(folder); });
  fs::remove_all(path);
}

bool SavedFiles::CatchUp() {
  if (stopped) return true;  // Nothing more can be saved, and the player is told why.
  std::erase_if(Waiting(), [](const auto& entry) { return WriteAgain(entry.first, entry.second); });
  return Waiting().empty();
}

std::optional<std::string> SavedFiles::Stopped() { return stopped; }
