/*
 * Lays out a tiny source folder of pictures, templates and text under the test's own folder,
 * compiles it, and points the application's assets at the result. Sources, output and cache lie
 * side by side there, so a test can damage or delete one without touching the others. The sources
 * are laid out once, so what a test edits or removes between two compiles stays that way.
 */
#include "support/small_content.h"

#include <fmt/core.h>

#include "compiler.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "support/engine_test.h"

namespace {

std::filesystem::path SourceFolder() { return TestFolder() / "content"; }

void WritePicture(const std::string& key, int width, int height, const char* colour) {
  SmallContent::Write(key + ".svg", fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}"
      viewBox="0 0 {0} {1}"><rect width="{0}" height="{1}" fill="{2}"/></svg>)",
                                                width, height, colour));
}

void WriteFiles() {
  using SmallContent::Write;
  // The project's own packs.xml is used, so the tests meet the same pack list as the real content.
  Write("packs.xml", Files::Read(std::filesystem::path(PROJECT_FOLDER) / "content/packs.xml"));
  Write("Art/defs.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><defs/></svg>)");
  WritePicture("Sprite/Icons/coin", 20, 10, "#ff0000");
  WritePicture("Sprite/Icons/gem", 8, 30, "#0000ff");
  WritePicture("Bingo/level/Class/1/bg", 600, 20, "#00ff00");
  WritePicture("Bingo/level/Class/1/letters/a", 8, 8, "#000000");
  for (const std::string name : {"Shop", "Bank", "GameResUpdateUI"}) {
    Write("Prefabs/" + name + ".xml", R"(<Image sprite="Sprite/Icons/coin"/>)");
  }
  // The path counts from the template's own folder: from Bingo/level/Class/2, "./../1/bg" leads to
  // Bingo/level/Class/1/bg.
  Write("Bingo/level/Class/2/Room.xml", R"(<Image sprite="./../1/bg"/>)");
  Write("GameData/Rules.json", "[1]");
}

}  // namespace

void SmallContent::Write(const std::string& file, const std::string& text) {
  Files::Replace(SourceFolder() / file, text);
}

void SmallContent::Compile() {
  // packs.xml marks that the files exist. A file of another name written before the first call is
  // kept, but one that WriteFiles also writes, such as GameData/Rules.json, is replaced.
  if (!std::filesystem::exists(SourceFolder() / "packs.xml")) WriteFiles();
  CompileContent(SourceFolder(), OutputFolder(), Cache(CacheFolder()));
  Application::Get().assetsPath = OutputFolder() / "assets";
}

std::filesystem::path SmallContent::OutputFolder() { return TestFolder() / "output"; }
std::filesystem::path SmallContent::CacheFolder() { return TestFolder() / "content-cache"; }
