// Reads any bytes as the file service's "files.txt" and "version.txt", as the resource updater does. Every path that
// it would fetch lies inside the resource folder and has its MD5 listed, and comparing versions never throws.

#include <unistd.h>

#include <filesystem>
#include <set>

#include "core/common_tools.h"
#include "engine/base/files.h"
#include "engine/base/parse.h"
#include "fuzz.h"
#include "startup/resource_pipeline.h"

namespace {

/// An empty resource folder, so that every listed file is missing.
const std::string& EmptyFolder() {
  static const std::string folder = [] {
    std::string name = (std::filesystem::temp_directory_path() / "resource-lists-fuzz-XXXXXX").string();
    FUZZ_EXPECT(mkdtemp(name.data()) != nullptr);
    return name + "/";
  }();
  return folder;
}

void CheckFileList(std::string_view text) {
  GameManager::Lines lines;
  for (const std::string_view line : SplitList(text, '\n')) lines.emplace_back(line);
  const auto md5s = GameManager::GetFilesNameToMd5Code(lines);
  const GameManager::Lines paths = GameManager::GetNeedUpdateFiles(lines, EmptyFolder());
  FUZZ_EXPECT(std::set(paths.begin(), paths.end()).size() == paths.size());
  for (const std::string& path : paths) {
    FUZZ_EXPECT(md5s.contains(path));
    FUZZ_EXPECT(Files::IsSafeRelativePath(path));
  }
  for (const auto& [path, md5] : md5s) FUZZ_EXPECT(Files::IsSafeRelativePath(path));
}

/// The input is "local|server"; the start screen also compares the app's version with the server's reply.
void CheckVersions(std::string_view text) {
  const size_t bar = std::min(text.find('|'), text.size());
  const std::string_view local = text.substr(0, bar);
  const std::string_view server = text.substr(std::min(bar + 1, text.size()));
  for (const std::string_view version : {local, server, text}) {
    CommonTools::VesrionCode(version);
    FUZZ_EXPECT(!CommonTools::NeedUpdate(version, version) || version.empty());
  }
  if (CommonTools::NeedUpdate(local, server)) {
    FUZZ_EXPECT(!CommonTools::VesrionCode(server).empty());
    FUZZ_EXPECT(!CommonTools::NeedUpdate(server, local));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzBytes(data, size);
  CheckFileList(bytes);
  CheckVersions(bytes);
  return 0;
}
