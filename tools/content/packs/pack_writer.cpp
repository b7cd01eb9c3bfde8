#include "packs/pack_writer.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/util.h"
#include "engine/assets/asset_pack.h"
#include "packs/atlas.h"
#include "tool_versions.h"

namespace {

class PackWriter {
 public:
  PackWriter(const PackPlan& plan, const Cache& cache) : m_Plan(plan), m_Cache(cache) {}

  std::string Write() {
    std::vector<const CompiledAsset*> small;
    for (const auto* assets : {&m_Plan.assets, &m_Plan.borrowed}) {
      for (const CompiledAsset* asset : *assets) {
        if (asset->kind == AssetKind::Sprite && FitsAtlas(*asset)) {
          small.push_back(asset);
        } else {
          AddAlone(*asset);
        }
      }
    }
    const std::vector<AtlasPage> pages = PlanAtlas(small);
    for (size_t i = 0; i < pages.size(); ++i) AddPage(pages[i], fmt::format("atlas{}.png", i));
    m_Files.push_back({AssetPack::kIndexFile, m_Index.ToXml()});
    return ZipArchive::Write(m_Files);
  }

 private:
  void AddAlone(const CompiledAsset& asset) {
    constexpr std::array kExtensions{".xml", ".png", ".wav", ".bytes"};
    const std::string file = asset.key + kExtensions.at(static_cast<size_t>(asset.kind));
    m_Files.push_back({file, asset.bytes, asset.kind == AssetKind::Template || asset.kind == AssetKind::Text});
    if (asset.kind == AssetKind::Sprite) {
      ListSprite(WholePicture(asset), file);
    } else {
      List(asset, file);
    }
  }

  void AddPage(const AtlasPage& page, const std::string& file) {
    std::string recipe = ToolVersion::kPacks;
    for (const AtlasPlace& place : page.places) {
      recipe += place.sprite->hash;
      ListSprite(place, file);
    }
    const Cache::Result png = m_Cache.Get(Util::Md5String(recipe), [&] { return Cache::Result{DrawAtlasPage(page)}; });
    m_Files.push_back({file, png.at(0), false});
  }

  Element& List(const CompiledAsset& asset, const std::string& file) {
    const std::string kind(kAssetKindNames.at(static_cast<size_t>(asset.kind)));
    return m_Index.children.emplace_back(Element{kind, {{"key", asset.key}, {"file", file}}});
  }

  void ListSprite(const AtlasPlace& place, const std::string& file) {
    const auto& [sprite, x, y, width, height] = place;
    const Vec4 border = sprite->border;
    Element& entry = List(*sprite, file);
    entry.attributes.push_back({"region", fmt::format("{} {} {} {}", x, y, x + width, y + height)});
    entry.attributes.push_back({"size", fmt::format("{} {}", sprite->size.x, sprite->size.y)});
    entry.attributes.push_back({"border", fmt::format("{} {} {} {}", border.x, border.y, border.z, border.w)});
    if (std::ranges::count(m_Plan.borrowed, sprite)) entry.attributes.push_back({"borrowed", "true"});
  }

  const PackPlan& m_Plan;
  const Cache& m_Cache;
  Element m_Index{"Pack"};
  std::vector<ZipArchive::File> m_Files;
};

}  // namespace

std::string WritePack(const PackPlan& plan, const Cache& cache) { return PackWriter(plan, cache).Write(); }
