// Opens the preferences over any file content. Whatever the file held, each getter answers, a value that is set reads
// back as it was set, a key that is deleted is gone, and a file that could not be read is kept aside as it was.

#include <unistd.h>

#include <filesystem>

#include "engine/base/application.h"
#include "engine/base/files.h"
#include "engine/base/preferences.h"
#include "fuzz.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string name = (std::filesystem::temp_directory_path() / "preferences-fuzz-XXXXXX").string();
    FUZZ_EXPECT(mkdtemp(name.data()) != nullptr);
    return std::filesystem::path(name);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzBytes(data, size);
  std::filesystem::remove_all(Folder());
  Application::Get().persistentDataPath = Folder();
  const std::filesystem::path file = Folder() / "lumenfold-preferences.xml";
  Files::Replace(file, bytes);

  Preferences::GetInt("level", 7);
  Preferences::GetFloat("volume", 7);
  Preferences::GetString("name", "fallback");
  Preferences::HasKey("volume");

  Preferences::SetInt("level", 12);
  Preferences::SetString("name", "fuzz <&\">");
  Preferences::DeleteKey("volume");
  FUZZ_EXPECT(Preferences::GetInt("level") == 12);
  FUZZ_EXPECT(Preferences::GetString("name") == "fuzz <&\">");
  FUZZ_EXPECT(Preferences::GetFloat("name", 3) == 3);
  FUZZ_EXPECT(!Preferences::HasKey("volume"));

  const std::filesystem::path damaged = file.string() + ".damaged";
  FUZZ_EXPECT(!std::filesystem::exists(damaged) || Files::Read(damaged) == bytes);
  return 0;
}
