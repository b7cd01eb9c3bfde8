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

std::optional<std::string> stopped;
bool stoppedForWriting = false;

void Stop(const std::system_error& failure, bool forWriting = false) {
  if (stopped) return;
  stopped = failure.what();
  stoppedForWriting = forWriting;
  // Printed whatever the logging switch says: it is why the game ends.
  Console::Print(LogType::Error, "saving stops: " + *stopped);
}

/// A folder that refuses a write, for its permissions or a read-only file system, goes on refusing it: unlike a full
/// disk, holding the content in memory would only lose the session at the exit.
bool IsRefused(const std::error_code& code) {
  return code == std::errc::permission_denied || code == std::errc::operation_not_permitted ||
         code == std::errc::read_only_file_system;
}

/// Returns whether the bytes are on the disk. A refused write stops saving; any other failure is reported as a guarded
/// error, unless `report` is off because it was reported once already, when the content began to wait.
template <class Write>
bool Written(Write write, bool report = true) {
  try {
    write();
    return true;
  } catch (const std::system_error& failure) {
    if (IsRefused(failure.code())) {
      Stop(failure, true);
    } else if (report) {
      ReportCurrentException("saving");
    }
  } catch (...) {
    if (!report) throw;
    ReportCurrentException("saving");
  }
  return false;
}

/// Moves a file that is no save out of the way, so that the next save can put a good one in its place and the
/// bytes stay for whoever wants to look at them. `why` says what is wrong with it.
void SetAsideDamaged(const fs::path& file, const std::string& why) {
  std::string outcome;
  try {
    outcome = "set aside as " + Files::SetAside(file).filename().string();
  } catch (const std::system_error& error) {
    if (IsRefused(error.code())) return Stop(error, true);
    outcome = fmt::format("taken as missing, as it cannot be set aside either ({})", error.code().message());
  }
  Console::Print(LogType::Warning, fmt::format("{}: {}", why, outcome));
}

bool WriteAgain(const fs::path& file, const std::string& bytes) {
  return !stopped && Written([&] { Files::Rewrite(file, bytes); }, false);
}

}  // namespace

std::optional<std::string> SavedFiles::Read(const fs::path& file) {
  if (stopped) return std::nullopt;
  if (Waiting().contains(file)) return Waiting().at(file);
  try {
    return Files::ReadIfPresent(file, kLargestSave);
  } catch (const Files::NotAFile& damage) {
    SetAsideDamaged(file, damage.what());
  } catch (const std::system_error& failure) {
    Stop(failure);
  }
  return std::nullopt;
}

void SavedFiles::SetAside(const fs::path& file, const std::string& why) {
  if (!stopped) SetAsideDamaged(file, why);
}

bool SavedFiles::Replace(const fs::path& file, std::string bytes) {
  if (stopped) return false;
  const bool wasWaiting = Waiting().erase(file) > 0;
  const bool written = wasWaiting ? WriteAgain(file, bytes) : Written([&] { Files::Rewrite(file, bytes); });
  if (!written && !stopped) Waiting()[file] = std::move(bytes);
  return written;
}

bool SavedFiles::Overwrite(const fs::path& file, size_t offset, std::string_view bytes, size_t size) {
  if (stopped || Waiting().contains(file)) return false;
  try {
    return Files::Overwrite(file, offset, bytes, size);
  } catch (const std::system_error&) {
    return false;
  }
}

void SavedFiles::Append(const fs::path& file, const std::string& bytes) {
  if (stopped) return;
  if (Waiting().contains(file)) {
    Replace(file, Waiting().at(file) + bytes);
    return;
  }
  if (Written([&] { Files::Append(file, bytes); }) || stopped) return;
  // Read as any save is, so that something there that is no file is set aside rather than thrown out of the step.
  Waiting()[file] = Read(file).value_or("") + bytes;
}

void SavedFiles::Remove(const fs::path& path) {
  if (stopped) return;
  const std::string folder = path / "";
  std::erase_if(Waiting(),
                [&](const auto& entry) { return entry.first == path || entry.first.native().starts_with(folder); });
  Files::Remove(path);
}

bool SavedFiles::CatchUp() {
  if (stopped) return true;  // Nothing more can be saved, and the player is told why.
  std::erase_if(Waiting(), [](const auto& entry) { return WriteAgain(entry.first, entry.second); });
  return stopped || Waiting().empty();
}

std::optional<std::string> SavedFiles::Stopped() { return stopped; }

bool SavedFiles::StoppedForWriting() { return stoppedForWriting; }
