/*
 * Puts an instance of another template under the component's object, on waking or on request. The
 * path gets forward slashes, is split into a pack and an asset name, and is loaded in a call that
 * returns the instance directly.
 */
#include "ui/prefab_base.h"

#include "engine/scene/schema.h"
#include "resources/resource_manager.h"

REGISTER_COMPONENT(PrefabBase);

void PrefabBase::Describe(Schema& schema) {
  schema.Field("isInstanceAwake", isInstanceAwake).Field("isSingleBundle", isSingleBundle);
  schema.Field("_prefabsPath", _prefabsPath).Copied(prefabInstance);
}

void PrefabBase::Awake() {
  if (isInstanceAwake) InstancePrefabs();
}

void PrefabBase::InstancePrefabs() {
  ::Destroy(prefabInstance);
  // An empty path still removes the old instance.
  if (_prefabsPath.empty()) return;
  prefabInstance = LoadPrefab(_prefabsPath);
  if (prefabInstance) prefabInstance->SetParent(object());
}

Ref<Object> PrefabBase::LoadPrefab(std::string path) const {
  std::ranges::replace(path, '\\', '/');
  const std::optional<GameAsset> asset = GetAbLoadBundleNameAndPrefabName(path);
  return asset ? ResourceManager::instance().LoadAsset<Object>(*asset) : nullptr;
}

std::optional<GameAsset> PrefabBase::GetAbLoadBundleNameAndPrefabName(const std::string& path) const {
  // Without a slash `rfind` gives `npos`, which wraps to 0 here. "UI/Shop/Item" gives 8: pack
  // "UI/Shop/", name "Item".
  const size_t nameStart = path.rfind('/') + 1;
  if (isSingleBundle) return GameAsset{path, path.substr(nameStart)};
  if (nameStart == 0) return std::nullopt;
  return GameAsset{path.substr(0, nameStart), path.substr(nameStart)};
}
