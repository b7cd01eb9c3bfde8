#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"

class AssetPack;

/// The object or component whose life keeps an asset's pack loaded. With none, the pack stays for the whole run.
using AssetOwner = Ref<Living>;

/// A loaded resource pack, and who still needs it.
struct AssetBundleInfo {
  void AddAssetRenference(const std::string& assetKey, const AssetOwner& owner);
  /// Forgets the owners that are gone.
  void RemoveUnUseAsset();
  bool CanDestroy(bool isReomveUnUseAsset);
  bool AssetHaveRenference() const { return !assetRenfercenceMap.empty(); }
  /// Null when the asset has no owners.
  const std::vector<AssetOwner>* GetRenfercenceObjs(const std::string& assetKey) const;

  std::shared_ptr<AssetPack> assetBundle;
  /// How many other packs, and loads of the start screen, hold it.
  int referencedCount = 0;
  /// The packs that it holds in its turn.
  std::vector<std::string> heldDependencies;
  /// The owners of each asset taken from it, by the asset's key.
  std::map<std::string, std::vector<AssetOwner>> assetRenfercenceMap;
  bool isPermanent = false;
  /// An asset was taken from it; it is not only another pack's dependency.
  bool isDirectLoad = false;
};
