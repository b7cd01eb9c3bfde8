#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The list of resource packs, with what each needs and the hash of its file.
struct PackManifest {
  /// Its name as a text asset of the manifest pack.
  static constexpr const char* kAssetName = "AssetBundleManifest";

  struct Pack {
    std::string path;
    std::string hash;
    std::vector<std::string> dependencies;
  };

  /// Throws `ContentError`.
  static PackManifest Parse(std::string_view xml);
  std::string ToXml() const;

  /// Empty for a pack that is not listed.
  std::vector<std::string> DependenciesOf(const std::string& path) const;

  std::vector<Pack> packs;
};
