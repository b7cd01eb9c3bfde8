#include <fmt/core.h>

#include "core/app_const.h"
#include "core/util.h"
#include "resources/resource_manager.h"

namespace {
/// The walk goes one step deeper with each dependency of a pack; a pack that would take it beyond this stays loaded.
constexpr int kDeepestWalk = 5;
}  // namespace

void ResourceManager::UnloadUnUseAssetBundle() {
  if (!AppConst::BundleMode) return;
  const auto loaded = m_LoadedAssetBundles;
  for (const auto& [path, info] : loaded) {
    if (!info->isDirectLoad) continue;
    info->RemoveUnUseAsset();
    UpdateDependencies(path, 0);
  }
}

/// Releases the pack if nothing needs it, and only then lets go of its dependencies, so that each is counted down once.
void ResourceManager::UpdateDependencies(const std::string& path, int deep) {
  const LoadedPack info = GetLoadedAssetBundle(path);
  if (!info || !info->CanDestroy(false) || m_LoadRequests.contains(path)) return;
  if (deep + std::ssize(info->heldDependencies) > kDeepestWalk) return;
  UnloadAssetBundleInternal(path);
  for (const std::string& held : info->heldDependencies) {
    if (const LoadedPack dependency = GetLoadedAssetBundle(held)) --dependency->referencedCount;
    UpdateDependencies(held, ++deep);
  }
}

void ResourceManager::UnloadAssetBundleInternal(const std::string& path) {
  m_LoadedAssetBundles.erase(path);
  Util::Log(fmt::format("unloadAssetBundle---->> {0} <<----- sucess. now bundleCount:{1}", path,
                        m_LoadedAssetBundles.size()));
}

void ResourceManager::SetAssetBundlePermanent(const std::string& abName, bool isPermanent) {
  if (!AppConst::BundleMode) return;
  const std::optional<std::string> path = GetRealAssetPath(PackName(abName));
  if (const LoadedPack info = path ? GetLoadedAssetBundle(*path) : nullptr) info->isPermanent = isPermanent;
}
