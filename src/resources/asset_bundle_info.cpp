/*
 * Tracks who still needs a loaded pack: living owners for each asset, a count of other holders,
 * and a permanent mark that outweighs both.
 */
#include "resources/asset_bundle_info.h"

#include <algorithm>

void AssetBundleInfo::AddAssetRenference(const std::string& assetKey, const AssetOwner& owner) {
  isDirectLoad = true;
  if (owner == AssetOwner()) isPermanent = true;  // An owner that died while it waited is not the same as none.
  if (isPermanent) return;
  auto& owners = assetRenfercenceMap[assetKey];
  // An owner is listed once for each asset, however often it asks for it.
  if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
}

void AssetBundleInfo::RemoveUnUseAsset() {
  // Dead owners go first, as that is what empties the lists erased next. AssetHaveRenference only
  // looks at whether the map has entries.
  for (auto& [key, owners] : assetRenfercenceMap) std::erase_if(owners, [](const AssetOwner& owner) { return !owner; });
  std::erase_if(assetRenfercenceMap, [](const auto& asset) { return asset.second.empty(); });
}

bool AssetBundleInfo::CanDestroy(bool isReomveUnUseAsset) {
  if (isPermanent) return false;
  // Without this step, owners that have died still count as references.
  if (isReomveUnUseAsset) RemoveUnUseAsset();
  return !AssetHaveRenference() && referencedCount <= 0;
}

const std::vector<AssetOwner>* AssetBundleInfo::GetRenfercenceObjs(const std::string& assetKey) const {
  const auto found = assetRenfercenceMap.find(assetKey);
  return found == assetRenfercenceMap.end() ? nullptr : &found->second;
}
