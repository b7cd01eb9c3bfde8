// Opens the per-user store over any file content. Whatever the file held, the store opens with a table, keeps what is
// written to it across a reopen, and sets aside a file that it could not read.

#include <unistd.h>

#include <filesystem>

#include "data/account_data.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "fuzz.h"

namespace Store = AccountDataManager;

namespace {

void UseAFolderOfOurOwn() {
  static const std::filesystem::path folder = [] {
    std::string name = (std::filesystem::temp_directory_path() / "account-store-fuzz-XXXXXX").string();
    FUZZ_EXPECT(mkdtemp(name.data()) != nullptr);
    return std::filesystem::path(name);
  }();
  Application::Get().persistentDataPath = folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzBytes(data, size);
  UseAFolderOfOurOwn();
  std::filesystem::remove_all(Store::accountDataDir());
  const std::string file = Store::fileDir("fuzz") + "gameData.gb";
  Files::Replace(file, bytes);

  Store::Init("fuzz");
  FUZZ_EXPECT(Store::isInit());
  const bool kept = Store::HasKey("datakey_1");
  const std::string record = Store::GetString("datakey_1");
  Store::GetInt("datakey_38", 7);
  Store::GetFloat("datakey_38", 7);
  Store::SetInt("fuzz_written", 1);
  Store::Close();

  Store::Init("fuzz");
  FUZZ_EXPECT(Store::GetInt("fuzz_written") == 1);
  FUZZ_EXPECT(Store::HasKey("datakey_1") == kept && Store::GetString("datakey_1") == record);
  // A file that could not be read is kept aside as it was.
  const std::string damaged = file + ".damaged";
  FUZZ_EXPECT(!std::filesystem::exists(damaged) || Files::Read(damaged) == bytes);
  Store::Close();
  return 0;
}
