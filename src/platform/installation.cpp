#include "platform/installation.h"

#include <fmt/core.h>

#include <random>

#include "engine/base/application.h"
#include "engine/base/parse.h"
#include "engine/base/saved_files.h"

// It is the guest's login secret, and so does not come from the game's seeded generator.
std::string Installation::Identifier() {
  const std::filesystem::path file = Application::Get().persistentDataPath / "lumenfold-device-id";
  std::string identifier(Trimmed(SavedFiles::Read(file).value_or("")));
  if (identifier.empty()) {
    std::random_device entropy;
    identifier = fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
    SavedFiles::Replace(file, identifier);
  }
  return identifier;
}
