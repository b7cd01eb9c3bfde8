#pragma once

#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/catalogues/game_asset.h"
#include "core/singleton.h"
#include "engine/assets/asset.h"
#include "engine/assets/pack_manifest.h"
#include "resources/asset_bundle_info.h"

/// Tells a callback from an owner where either may stand.
template <class F, class Result>
concept AssetCallback = std::convertible_to<F, Action<Result>> && !std::is_null_pointer_v<F>;

/// Turns a pack path and an asset name into an asset: from the built-in resources or, with `AppConst::BundleMode`,
/// from the resource packs in `AppConst::ResDir`.
///
///     SpriteRef coin = ResourceManager::instance().LoadAsset<Sprite>("Sprite/SmallIcons/", "coin", this);
///
/// `T` is `Object`, `Sprite`, `AudioClip` or `TextAsset`, and what is missing comes back null. An `Object` is a new
/// instance of the template at the top of the scene, whose creation steps have run; it is its own owner by default.
/// A pack path that ends in "/" is a folder; any other is the key of a template that has a pack to itself.
class ResourceManager : public SingleObject<ResourceManager> {
 public:
  /// Loads the manifest, without which no pack can be found. `initOK` is not called when its pack is missing.
  void Initialize(const std::string& manifestName, Action<> initOK);

  template <class T>
  AssetHandle<T> LoadAsset(const std::string& abName, const std::string& assetName, const AssetOwner& refObj = {}) {
    return LoadNow(AssetTraits<T>::kind, abName, assetName, refObj).template As<T>();
  }
  template <class T>
  AssetHandle<T> LoadAsset(const GameAsset& asset, const AssetOwner& refObj = {}) {
    return LoadAsset<T>(asset.abName, asset.assetName, refObj);
  }

  /// Calls back at once when the pack is loaded, in a later frame when it is not, and never when there is no such pack.
  template <class T, AssetCallback<AssetHandle<T>> F>
  void LoadAsset(const std::string& abName, const std::string& assetName, F func, const AssetOwner& refObj = {}) {
    LoadSoon(AssetTraits<T>::kind, abName, assetName, Typed<T>(std::move(func)), refObj);
  }
  template <class T, AssetCallback<AssetHandle<T>> F>
  void LoadAsset(const GameAsset& asset, F func, const AssetOwner& refObj = {}) {
    LoadAsset<T>(asset.abName, asset.assetName, std::move(func), refObj);
  }

  /// Like the asynchronous `LoadAsset`, for the start screen's pack, which is needed before there is a manifest.
  template <class T>
  void LoadSpecilAsset(const std::string& bundleName, const std::string& assetName, Action<AssetHandle<T>> callback,
                       const AssetOwner& refObj = {}) {
    LoadOutsideManifest(AssetTraits<T>::kind, bundleName, assetName, Typed<T>(std::move(callback)), refObj);
  }

  /// Builds an instance of a template ahead, while little else happens, so that the next load of it only activates
  /// it. In bundle mode only a pack already loaded is looked in. One such instance waits at a time.
  void PrepareTemplate(const std::string& abName, const std::string& assetName);
  /// Destroys the instance that waits, if any.
  static void DiscardPreparedTemplate();

  /// A sprite of an atlas, that is, of a folder inside the pack. It is cached.
  SpriteRef LoadMulitSprite(const std::string& abName, const std::string& atlasName, const std::string& spriteName,
                            const AssetOwner& refObj = {});
  /// Empties that cache: of everything, of one pack, or of one sprite.
  void ClearnLoadSprites(const std::string& abName = "", const std::string& atlasName = "",
                         const std::string& spriteName = "");
  static SpriteRef GetSpriteByName(std::span<const SpriteRef> sprites, std::string_view name);

  /// Releases the packs whose owners are all gone. Assets that somebody still holds stay usable.
  void UnloadUnUseAssetBundle();
  void SetAssetBundlePermanent(const std::string& abName, bool isPermanent);
  void SetAssetBundlePermanent(const GameAsset& asset, bool isPermanent) {
    SetAssetBundlePermanent(asset.abName, isPermanent);
  }

  // One mode only. These take a pack's name ("Sprite_SmallIcons") or its path ("sprite_smallicons.pakvex").

  template <class T>
  static AssetHandle<T> ResourcesLoadAsset(const std::string& folder, const std::string& assetName) {
    return LoadBuiltIn(AssetTraits<T>::kind, folder, assetName).template As<T>();
  }
  /// Missing assets are left out.
  template <class T>
  std::vector<AssetHandle<T>> SYNCLoadAsset(const std::string& bundleName, const std::vector<std::string>& assetNames,
                                            const AssetOwner& refObj = {}) {
    std::vector<AssetHandle<T>> found = Handles<T>(LoadFromPack(AssetTraits<T>::kind, bundleName, assetNames, refObj));
    std::erase_if(found, [](const auto& handle) { return !handle; });
    return found;
  }
  /// `action` gets one entry for each name.
  template <class T>
  void LoadAsset(const std::string& bundleName, std::vector<std::string> assetNames,
                 Action<std::vector<AssetHandle<T>>> action, const AssetOwner& refObj = {}) {
    const auto typed = [action](const std::vector<Asset>& assets) { action(Handles<T>(assets)); };
    Enqueue(bundleName, {AssetTraits<T>::kind, std::move(assetNames), typed, refObj});
  }

  using LoadedPack = std::shared_ptr<AssetBundleInfo>;
  /// Loads the pack with its dependencies, unless it is loaded. A broken file is replaced by the app's own copy of the
  /// pack; null when the file is missing, or broken and the app has no copy.
  LoadedPack SYNCLoadBunlde(const std::string& path);
  LoadedPack GetLoadedAssetBundle(const std::string& path) const;

  static std::string BundleLoadAbName(std::string abName);
  static std::string ResourcesLoadAbName(const std::string& abName);
  /// The path of a named pack under the resource folder; none, with an error line, when the manifest lacks it.
  std::optional<std::string> GetRealAssetPath(const std::string& name) const;

 private:
  using Receiver = Action<const Asset&>;

  struct LoadAssetRequest {
    AssetKind assetType;
    std::vector<std::string> assetNames;
    Action<const std::vector<Asset>&> sharpFunc;
    AssetOwner refObj;
  };

  template <class T>
  static Receiver Typed(Action<AssetHandle<T>> callback) {
    return [callback](const Asset& asset) { callback(asset.As<T>()); };
  }
  template <class T>
  static std::vector<AssetHandle<T>> Handles(const std::vector<Asset>& assets) {
    std::vector<AssetHandle<T>> handles;
    for (const Asset& asset : assets) handles.push_back(asset.As<T>());
    return handles;
  }

  static std::string PackName(const std::string& abName);
  static Asset LoadBuiltIn(AssetKind kind, const std::string& folder, const std::string& assetName);
  Asset LoadNow(AssetKind kind, const std::string& abName, const std::string& assetName, const AssetOwner& refObj);
  void LoadSoon(AssetKind kind, const std::string& abName, const std::string& assetName, Receiver receiver,
                const AssetOwner& refObj);
  std::vector<Asset> LoadFromPack(AssetKind kind, const std::string& bundleName,
                                  const std::vector<std::string>& assetNames, const AssetOwner& refObj);
  std::vector<Asset> TakeAll(const LoadedPack& info, const LoadAssetRequest& request);
  Asset BundleInfoLoadAsset(const LoadedPack& info, const std::string& assetName, AssetKind kind,
                            const AssetOwner& refObj);
  SpriteRef SpriteOfDependency(const AssetBundleInfo& info, const std::string& key) const;
  LoadedPack Register(const std::string& path, std::string bytes);
  void StoreManifest(const TextAssetRef& text);

  void Enqueue(const std::string& bundleName, LoadAssetRequest request);
  Routine OnLoadAsset(std::string path);
  Routine OnLoadAssetBundle(std::string path);

  void LoadOutsideManifest(AssetKind kind, const std::string& bundleName, const std::string& assetName,
                           Receiver receiver, const AssetOwner& refObj);
  Routine SpecilLoadBundle(std::string path, AssetKind kind, std::string assetName, Receiver receiver,
                           AssetOwner refObj);

  void UpdateDependencies(const std::string& path, int deep);
  void UnloadAssetBundleInternal(const std::string& path);

  PackManifest m_AssetBundleManifest;
  std::map<std::string, LoadedPack> m_LoadedAssetBundles;
  /// A pack has a queue from its first asynchronous request until the last has been served.
  std::map<std::string, std::deque<LoadAssetRequest>> m_LoadRequests;
  /// By the pack path as the caller wrote it, then by "atlas/sprite".
  std::map<std::string, std::map<std::string, SpriteRef>> _sLoadedSprite;
};
