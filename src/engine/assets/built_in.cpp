/*
 * Finds the pack that holds a key through a list read once, opens that pack and hands the request
 * on to it. Both public functions go through one shared library, built by the first call. Opened
 * packs stay in its map, so later keys of the same pack skip the disk lookup.
 */
#include "engine/assets/built_in.h"

#include <unordered_map>

#include "engine/assets/asset_pack.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "engine/base/parse.h"

namespace {

/// The folder of built-in packs, each opened when it is first needed.
class Library {
 public:
  Library() : m_Folder(Application::Get().assetsPath / BuiltIn::kFolder) {
    const std::string list = Files::Read(Existing(BuiltIn::kKeyList));
    for (const std::string_view line : SplitList(list, '\n')) {
      // "ui/coin|ui.pack" has its bar at 7, so the key is "ui/coin" and the file starts at 8. Of
      // two lines with one key, the first wins.
      const size_t bar = line.find('|');
      m_PackFiles.emplace(line.substr(0, bar), line.substr(bar + 1));
    }
  }

  AssetPack* PackWith(const std::string& key) {
    const auto file = m_PackFiles.find(key);
    if (file == m_PackFiles.end()) return nullptr;
    // A pack that fails to open leaves a null here, so the next request tries it again.
    auto& pack = m_Packs[file->second];
    if (!pack) pack = AssetPack::OpenFile(Existing(file->second));
    return pack.get();
  }

 private:
  std::filesystem::path Existing(const std::string& file) const {
    const std::filesystem::path path = m_Folder / file;
    if (!std::filesystem::exists(path)) throw ContentError(path, "this file of the game's assets is missing");
    return path;
  }

  std::filesystem::path m_Folder;
  std::unordered_map<std::string, std::string> m_PackFiles;
  std::unordered_map<std::string, std::shared_ptr<AssetPack>> m_Packs;
};

}  // namespace

namespace {

Library& TheLibrary() {
  static Library library;
  return library;
}

}  // namespace

Asset BuiltIn::Load(AssetKind kind, const std::string& key) {
  AssetPack* pack = TheLibrary().PackWith(key);
  // A template's sprite may lie in another pack, so the lookup passed along comes back through
  // this library.
  return pack ? pack->Load(kind, key, Load<Sprite>) : Asset();
}

bool BuiltIn::Prepare(const std::string& key) {
  AssetPack* pack = TheLibrary().PackWith(key);
  return pack && pack->Prepare(key, Load<Sprite>);
}
