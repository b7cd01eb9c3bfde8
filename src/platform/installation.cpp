#include "platform/installation.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "data/account_data.h"
#include "engine/base/application.h"
#include "engine/base/console.h"
#include "engine/base/files.h"
#include "engine/base/parse.h"
#include "engine/base/saved_files.h"

namespace {

constexpr size_t kDigits = 32;

/// Whether a text is an identifier as `Identifier` makes them. Anything else in the file is damage: it may name no
/// folder, and a short one is a secret that is easily guessed.
bool IsIdentifier(std::string_view text) {
  return text.size() == kDigits && std::ranges::all_of(text, [](unsigned char c) { return std::isxdigit(c); });
}

void SetAside(const std::filesystem::path& file) {
  try {
    Console::Print(LogType::Warning, "damaged device id set aside as " + Files::SetAside(file).filename().string());
  } catch (const std::system_error& error) {
    Console::Print(LogType::Warning,
                   fmt::format("damaged device id replaced, as it cannot be set aside: {}", error.what()));
  }
}

/// The guest's account folder is named by the id, so a lost or damaged id can be taken back from it. Of several, the
/// one played last.
std::string FromAccountFolders() {
  std::error_code failed;
  std::string found;
  std::filesystem::file_time_type newest;
  for (const auto& entry : std::filesystem::directory_iterator(AccountDataManager::accountDataDir(), failed)) {
    const std::string name = entry.path().filename().string();
    if (!IsIdentifier(name) || !entry.is_directory(failed)) continue;
    const auto played = std::filesystem::last_write_time(entry.path(), failed);
    if (failed || (!found.empty() && played <= newest)) continue;
    found = name;
    newest = played;
  }
  return found;
}

std::string Made() {
  std::random_device entropy;
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
}

}  // namespace

// It is the guest's login secret, and so does not come from the game's seeded generator.
std::string Installation::Identifier() {
  const std::filesystem::path file = Application::Get().persistentDataPath / "lumenfold-device-id";
  const std::string identifier(Trimmed(SavedFiles::Read(file).value_or("")));
  if (IsIdentifier(identifier)) return identifier;
  if (!identifier.empty()) SetAside(file);

  const std::string kept = FromAccountFolders();
  if (!kept.empty()) Console::Print(LogType::Warning, "device id taken back from its account folder");
  const std::string id = kept.empty() ? Made() : kept;
  SavedFiles::Replace(file, id);
  return id;
}
