/*
 * Compiles the content folder into a list of assets. Files are sorted into types by their path;
 * art, sounds, tables and text are then converted in parallel, with rendered art and sounds kept
 * in a cache. Templates follow one by one, because they need the sizes of the finished sprites and
 * are checked in the scene. Each asset gets a key from its folder and name, and a hash that
 * changes with the key or with what it was made from.
 */
#include "assets.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "art/art.h"
#include "core/util.h"
#include "engine/base/parse.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "jobs.h"
#include "sound/sound.h"
#include "source_file.h"
#include "tables.h"
#include "templates/composer.h"
#include "templates/flat_edits.h"
#include "tool_versions.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSharedDefs = "Art/defs.svg";
constexpr const char* kStyles = "styles.xml";
constexpr const char* kTableSchema = "GameData/ExcleTable/Config.xml";

enum class SourceType { Art, Sounds, Tables, Text, Template, NoAsset };

bool IsIncludeOnly(const fs::path& file) {
  // Any step of the path counts, so "Prefabs/_parts/row.xml" is for including just as
  // "Prefabs/_row.xml" is.
  return std::ranges::any_of(file, [](const fs::path& step) { return step.native().starts_with('_'); });
}

/// `file` is relative to the content folder.
SourceType TypeOf(const fs::path& file) {
  // The order of the tests matters. The schema stands for its whole folder, so its neighbours give
  // nothing of their own, and sound files must be caught before the general ".xml" rule.
  const fs::path extension = file.extension();
  if (file == kTableSchema) return SourceType::Tables;
  if (file.parent_path() == fs::path(kTableSchema).parent_path()) return SourceType::NoAsset;
  if (!file.has_parent_path() || file.filename().native().starts_with('.')) return SourceType::NoAsset;
  if (file.native().ends_with("sounds.xml")) return SourceType::Sounds;
  // Decided before the include-only test, because such templates make no asset but must still
  // reach the composer.
  if (extension == ".xml") return SourceType::Template;
  // Leaves out pictures directly in the folder of the shared definitions; those in its subfolders
  // are rendered.
  if (IsIncludeOnly(file) || file.parent_path() == fs::path(kSharedDefs).parent_path()) return SourceType::NoAsset;
  if (extension == ".svg") return SourceType::Art;
  return extension == ".json" || extension == ".txt" ? SourceType::Text : SourceType::NoAsset;
}

std::string KeyOf(fs::path file) { return file.replace_extension(); }

/// Everything that happens between the files under content/ and their assets.
class AssetCompiler {
 public:
  AssetCompiler(const fs::path& content, const Cache& cache) : m_Content(content), m_Cache(cache) {
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
      if (entry.is_regular_file()) m_Files.push_back(entry.path().lexically_relative(content));
    }
    // Directory order is unspecified. Sorting keeps the order of the assets, and which of two
    // twins is named first, the same on every run.
    std::ranges::sort(m_Files);
    if (fs::exists(content / kSharedDefs)) m_DefsHash = Util::Md5String(ReadSource(content / kSharedDefs));
  }

  std::vector<CompiledAsset> Run() {
    // One slot for each file lets the workers write without a lock and keeps the results in file
    // order.
    std::vector<std::vector<CompiledAsset>> made(m_Files.size());
    RunAllInParallel(m_Files.size(), [&](size_t i) { made[i] = Convert(m_Files[i]); });
    for (auto& assets : made) std::ranges::move(assets, std::back_inserter(m_Assets));
    RefuseTwins();
    CompileTemplates();
    // Moves the list out of the object, so Run is good for a single call.
    return std::move(m_Assets);
  }

 private:
  std::vector<CompiledAsset> Convert(const fs::path& file) const {
    switch (TypeOf(file)) {
      case SourceType::Art: return Sprites(file);
      case SourceType::Sounds: return Sounds(file);
      case SourceType::Tables: return Tables(file);
      case SourceType::Text: return {Beside(file, AssetKind::Text, file.stem(), ReadSource(m_Content / file))};
      default: return {};
    }
  }

  /// An asset in the folder of its source. `origin`, if any, is a hash that saves hashing the bytes.
  CompiledAsset Beside(const fs::path& file, AssetKind kind, const std::string& name, std::string bytes,
                       const std::string& origin = "") const {
    const std::string key = file.parent_path() / name;
    // The key is hashed too, so equal bytes under two names, or two sprites of one sheet with the
    // same origin, still get different hashes.
    const std::string hash = Util::Md5String(key + "|" + (origin.empty() ? bytes : origin));
    return {kind, key, m_Content / file, std::move(bytes), hash};
  }

  std::vector<CompiledAsset> Sprites(const fs::path& file) const {
    const fs::path source = m_Content / file;
    const std::string hash =
        Util::Md5String(ToolVersion::kArt + m_DefsHash + file.filename().native() + ReadSource(source));
    Cache::Result pieces = m_Cache.Get(hash, [&] {
      Cache::Result rendered;
      for (const auto& [name, png, size, border] : RenderArt(source, m_Content / kSharedDefs)) {
        // The cache holds a flat list of strings, four to a sprite. This order must match the
        // reading loop below, and a change to it makes results already stored unreadable.
        rendered.insert(rendered.end(), {name, png, fmt::format("{} {}", size.x, size.y),
                                         fmt::format("{} {} {} {}", border.x, border.y, border.z, border.w)});
      }
      return rendered;
    });
    std::vector<CompiledAsset> sprites;
    // Two sprites give eight strings, read at 0 and 4. An incomplete group at the end would be
    // skipped.
    for (size_t i = 0; i + 4 <= pieces.size(); i += 4) {
      sprites.push_back(Beside(file, AssetKind::Sprite, pieces[i], std::move(pieces[i + 1]), hash));
      sprites.back().size = ParseVector(pieces[i + 2]);
      sprites.back().border = ParseVector(pieces[i + 3]);
    }
    return sprites;
  }

  std::vector<CompiledAsset> Sounds(const fs::path& file) const {
    const std::string hash = Util::Md5String(ToolVersion::kSound + ReadSource(m_Content / file));
    Cache::Result pieces = m_Cache.Get(hash, [&] {
      Cache::Result rendered;
      for (const auto& [name, wav] : RenderSounds(m_Content / file)) rendered.insert(rendered.end(), {name, wav});
      return rendered;
    });
    std::vector<CompiledAsset> sounds;
    for (size_t i = 0; i + 2 <= pieces.size(); i += 2) {
      sounds.push_back(Beside(file, AssetKind::Sound, pieces[i], std::move(pieces[i + 1]), hash));
    }
    return sounds;
  }

  std::vector<CompiledAsset> Tables(const fs::path& schema) const {
    std::vector<CompiledAsset> tables;
    for (auto& [name, bytes] : CompileTables(m_Content / schema.parent_path())) {
      // No origin is passed, so the hash comes from the compiled bytes: an edit that leaves a
      // table's bytes alone leaves its hash alone.
      tables.push_back(Beside(schema, AssetKind::Text, name, std::move(bytes)));
    }
    return tables;
  }

  void RefuseTwins() const {
    std::map<std::pair<AssetKind, std::string>, std::string> sources;
    RunAll(m_Assets.size(), [&](size_t i) {
      const CompiledAsset& asset = m_Assets[i];
      // The kind is part of the entry, so a sprite and a sound may share a key, but "coin.svg" and
      // a symbol "coin" in a sheet beside it may not.
      const auto [first, isNew] = sources.emplace(std::pair(asset.kind, asset.key), asset.source);
      if (!isNew) throw ContentError(asset.source, "\"" + asset.key + "\" is also made by " + first->second);
    });
  }

  Element Parse(const fs::path& file) const { return Element::Parse(ReadSource(m_Content / file), m_Content / file); }

  void CompileTemplates() {
    Composer composer;
    if (fs::exists(m_Content / kStyles)) composer.SetStyles(Parse(kStyles));
    std::vector<fs::path> files;
    // Adds the sources of all templates before the first is composed, so that one may build on
    // another that sorts after it.
    RunAll(m_Files.size(), [&](size_t i) {
      const fs::path& file = m_Files[i];
      if (TypeOf(file) != SourceType::Template) return;
      composer.AddSource(KeyOf(file), Parse(file));
      if (!IsIncludeOnly(file) && composer.StandsAlone(KeyOf(file))) files.push_back(file);
    });

    std::map<std::string, SpriteRef> sprites;
    for (const CompiledAsset& asset : m_Assets) {
      // These sprites carry a size and no pixels, which is what the templates are measured with.
      if (asset.kind == AssetKind::Sprite) sprites[asset.key] = std::make_shared<Sprite>(Sprite{.size = asset.size});
    }
    // One at a time: checking builds the template in the scene.
    RunAll(files.size(), [&](size_t i) {
      // Filled by the lookup as a side effect, so it ends up with each known sprite that sizing or
      // checking asked for.
      std::set<std::string> used;
      const SpriteLookup lookup = [&](const std::string& key) -> SpriteRef {
        if (!sprites.contains(key)) return nullptr;
        used.insert(key);
        return sprites.at(key);
      };
      Element flat = composer.Compose(KeyOf(files[i]));
      // Sizes are filled in before the check, so what is checked is the same tree that is stored.
      GiveNativeSizes(flat, lookup);
      CheckTemplate(flat, lookup);
      m_Assets.push_back(Beside(files[i], AssetKind::Template, files[i].stem(), flat.ToXml()));
      m_Assets.back().sprites = std::move(used);
    });
  }

  fs::path m_Content;
  // A reference, so the cache must outlive the compiler.
  const Cache& m_Cache;
  std::vector<fs::path> m_Files;
  // Stays empty without a shared file; adding or editing that file changes the hash of every
  // sprite.
  std::string m_DefsHash;
  std::vector<CompiledAsset> m_Assets;
};

}  // namespace

std::vector<CompiledAsset> CompileAssets(const fs::path& content, const Cache& cache) {
  return AssetCompiler(content, cache).Run();
}
