/*
 * Turns one pack plan into the bytes of a zip archive. The plan's own assets and then the borrowed
 * ones each add an index entry and a file; the index itself goes in last, because it is complete
 * only then. Sprites are encoded anew through the cache, while other assets go in as they are.
 */
#include "packs/pack_writer.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <algorithm>

#include <mutex>
#include "core/util.h"
#include "engine/assets/asset_pack.h"
#include "engine/draw/packed_picture.h"
#include "engine/draw/texture.h"
#include "tool_versions.h"

namespace {

class PackWriter {
 public:
  PackWriter(const PackPlan& plan, const Cache& cache) : m_Plan(plan), m_Cache(cache) {}

  std::string Write() {
    for (const auto* assets : {&m_Plan.assets, &m_Plan.borrowed}) {
      for (const CompiledAsset* asset : *assets) Add(*asset);
    }
    m_Files.push_back({AssetPack::kIndexFile, m_Index.ToXml()});
    return ZipArchive::Write(m_Files);
  }

 private:
  void Add(const CompiledAsset& asset) {
    // The number of the kind picks from this list and from `kAssetKindNames`, so both must keep
    // the order of the enum.
    constexpr std::array kExtensions{".xml", ".picture", ".wav", ".bytes"};
    const auto kind = static_cast<size_t>(asset.kind);
    const std::string file = asset.key + kExtensions.at(kind);
    Element& entry = m_Index.children.emplace_back(
        Element{std::string(kAssetKindNames.at(kind)), {{"key", asset.key}, {"file", file}}});
    if (asset.kind == AssetKind::Sprite) {
      DescribeSprite(asset, entry);
      m_Files.push_back({file, Packed(asset), false});
    } else {
      m_Files.push_back({file, asset.bytes, asset.kind != AssetKind::Sound});
    }
  }

  std::string Packed(const CompiledAsset& sprite) const {
    // SDL_image sets itself up on first use, which two threads must not do together.
    static std::once_flag started;
    std::call_once(started, IMG_Init, IMG_INIT_PNG);
    const auto pack = [&] {
      return Cache::Result{PackedPicture::Encode(Texture::FromBytes(sprite.bytes, sprite.source)->Decode())};
    };
    // The key covers the tool version and the sprite's hash, so a change to either asks for a new
    // result, and packs that hold the same sprite share one.
    return m_Cache.Get(Util::Md5String(ToolVersion::kPacks + sprite.hash), pack).at(0);
  }

  void DescribeSprite(const CompiledAsset& sprite, Element& entry) const {
    const Vec4 border = sprite.border;
    entry.attributes.push_back({"size", fmt::format("{} {}", sprite.size.x, sprite.size.y)});
    entry.attributes.push_back({"border", fmt::format("{} {} {} {}", border.x, border.y, border.z, border.w)});
    // This compares addresses, which works because `sprite` refers to the very asset that the plan
    // points to; a copy would not be found.
    if (std::ranges::count(m_Plan.borrowed, &sprite)) entry.attributes.push_back({"borrowed", "true"});
  }

  const PackPlan& m_Plan;
  const Cache& m_Cache;
  Element m_Index{"Pack"};
  std::vector<ZipArchive::File> m_Files;
};

}  // namespace

std::string WritePack(const PackPlan& plan, const Cache& cache) { return PackWriter(plan, cache).Write(); }
