#pragma once

#include <optional>
#include <string>

#include "core/catalogues/game_asset.h"
#include "engine/scene/component.h"

/// Loads another template, from that template's own pack, as a child of its object.
class PrefabBase : public Component {
 public:
  void Describe(Schema& schema) override;

  /// Replaces the instance by a new one.
  void InstancePrefabs();
  Ref<Object> LoadPrefab(std::string path) const;
  /// Nothing for a path that names no folder, unless the template has a pack to itself.
  std::optional<GameAsset> GetAbLoadBundleNameAndPrefabName(const std::string& path) const;

  bool isInstanceAwake = true;
  /// The template has a pack to itself, rather than sharing its folder's.
  bool isSingleBundle = false;
  std::string _prefabsPath;
  Ref<Object> prefabInstance;

 private:
  void Awake() override;
};
