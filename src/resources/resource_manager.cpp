/*
 * Turns pack names into pack files, loads those with their dependencies and takes assets out of
 * them, or goes to the built-in resources when bundle mode is off. Immediate loads run straight
 * through `LoadFromPack`; those with a callback wait in a queue for each pack, which one coroutine
 * serves by the same functions. Both share the table of loaded packs. Looking up a plain pack name
 * needs the manifest, so `Initialize` comes before ordinary loads, while `LoadOutsideManifest`
 * builds the file name itself and can run earlier.
 */
#include "resources/resource_manager.h"

#include <algorithm>

#include "core/app_const.h"
#include "core/catalogues/data_keys.h"
#include "core/util.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/built_in.h"
#include "engine/base/files.h"
#include "engine/base/preferences.h"

namespace {

/// None for a file that is missing or cannot be read.
std::optional<std::string> ReadPackFile(const std::string& file) {
  try {
    return Files::ReadIfPresent(file);
  } catch (const std::system_error& error) {
    Util::LogWarning(error.what());
    return std::nullopt;
  }
}

/// A pack that is there is neither extracted nor downloaded again, so a damaged one would spoil every later start.
void DiscardDamagedPack(const std::string& file) {
  std::error_code ignored;
  // With an error code, a file that cannot be deleted raises no exception, and loading can still
  // go on to the app's copy.
  std::filesystem::remove(file, ignored);
  Preferences::DeleteKey(SampleDataKey::localExtraResVession);
}

/// The copy that came with the app, put back in the resource folder; none when the app has no such pack. Only this
/// pack is put back now, and the next start extracts them all again, as it would have without the copy.
std::optional<std::string> ExtractAgain(const std::string& path) {
  std::optional<std::string> bytes = ReadPackFile(Util::streamingAssetsPath() + path);
  if (!bytes) return std::nullopt;
  Util::LogWarning("extracting " + path + " again");
  try {
    Files::Replace(AppConst::ResDir() + path, *bytes);
  } catch (const std::exception& error) {
    Util::LogWarning(error.what());  // Loaded all the same: the next start extracts it.
  }
  return bytes;
}

Asset FirstOf(const std::vector<Asset>& assets) { return assets.empty() ? Asset() : assets.front(); }

}  // namespace

std::string ResourceManager::BundleLoadAbName(std::string abName) {
  if (abName.ends_with('/')) abName.pop_back();
  return abName;
}

// Keeps what stands before the last slash: "Sprite/SmallIcons/" gives "Sprite/SmallIcons", but
// "UI/Main" gives "UI", since there the last part names the template. Without a slash the folder
// is empty.
std::string ResourceManager::ResourcesLoadAbName(const std::string& abName) {
  const size_t slash = abName.rfind('/');
  return slash == abName.npos ? "" : abName.substr(0, slash);
}

// "Sprite/SmallIcons/" becomes "Sprite_SmallIcons". The slashes have to go because
// `GetRealAssetPath` takes a name that contains one for a complete path.
std::string ResourceManager::PackName(const std::string& abName) {
  std::string name = BundleLoadAbName(abName);
  std::ranges::replace(name, '/', '_');
  return name;
}

// The name is put in lower case and given the extension if it lacks it. A name with a slash is
// then returned without a look in the manifest; any other is compared with the file names there,
// and the first match wins.
std::optional<std::string> ResourceManager::GetRealAssetPath(const std::string& name) const {
  if (name == AppConst::AssetDir) return name;
  std::string file = Util::ToLower(name);
  if (!file.ends_with(AppConst::ExtName)) file += AppConst::ExtName;
  if (file.find('/') != file.npos) return file;
  for (const auto& pack : m_AssetBundleManifest.packs) {
    // For a path without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, so the whole path
    // is compared.
    if (std::string_view(pack.path).substr(pack.path.rfind('/') + 1) == file) return pack.path;
  }
  Util::LogError("GetRealAssetPath Error:>>" + file);
  return std::nullopt;
}

void ResourceManager::Initialize(const std::string& manifestName, Action<> initOK) {
  if (!AppConst::BundleMode) return initOK();
  const auto finish = [this, initOK](const std::vector<Asset>& assets) {
    // Stored before `initOK` runs, so that the callback can already load packs by name.
    StoreManifest(FirstOf(assets).As<TextAsset>());
    initOK();
  };
  if (AppConst::Channel == GameChannel::AppleStore) {
    finish(LoadFromPack(AssetKind::Text, manifestName, {PackManifest::kAssetName}, this));
  } else {
    Enqueue(manifestName, {AssetKind::Text, {PackManifest::kAssetName}, Bind(finish)});
  }
}

void ResourceManager::StoreManifest(const TextAssetRef& text) {
  // A null text leaves the manifest as it was.
  if (text) Guarded(*this, [&] { m_AssetBundleManifest = PackManifest::Parse(text->text); });
}

namespace {
std::string BuiltInKey(const std::string& folder, const std::string& assetName) {
  return folder.empty() ? assetName : folder + "/" + assetName;
}
}  // namespace

Asset ResourceManager::LoadBuiltIn(AssetKind kind, const std::string& folder, const std::string& assetName) {
  return BuiltIn::Load(kind, BuiltInKey(folder, assetName));
}

void ResourceManager::PrepareTemplate(const std::string& abName, const std::string& assetName) {
  if (abName.empty() || assetName.empty()) return;
  if (!AppConst::BundleMode) {
    BuiltIn::Prepare(BuiltInKey(ResourcesLoadAbName(abName), assetName));
    return;
  }
  // Nothing is loaded for the sake of preparing. Each step that finds nothing just returns, as the
  // template can still be built when it is asked for.
  const std::optional<std::string> path = GetRealAssetPath(PackName(abName));
  const LoadedPack info = path ? GetLoadedAssetBundle(*path) : nullptr;
  const std::optional<std::string> key = info ? info->assetBundle->KeyOf(AssetKind::Template, assetName) : std::nullopt;
  if (!key) return;
  info->assetBundle->Prepare(*key, [&](const std::string& sprite) { return SpriteOfDependency(*info, sprite); });
}

void ResourceManager::DiscardPreparedTemplate() { AssetPack::DiscardPrepared(); }

Asset ResourceManager::LoadNow(AssetKind kind, const std::string& abName, const std::string& assetName,
                               const AssetOwner& refObj) {
  if (abName.empty() || assetName.empty()) return {};
  // The two modes read the same path differently: for "UI/Main" the built-in resources are
  // searched in folder "UI", the packs for one named "UI_Main".
  if (!AppConst::BundleMode) return LoadBuiltIn(kind, ResourcesLoadAbName(abName), assetName);
  return FirstOf(LoadFromPack(kind, PackName(abName), {assetName}, refObj));
}

void ResourceManager::LoadSoon(AssetKind kind, const std::string& abName, const std::string& assetName,
                               Receiver receiver, const AssetOwner& refObj) {
  // The receiver is not called for an empty name, whereas `LoadOutsideManifest` answers one with
  // null.
  if (abName.empty() || assetName.empty()) return;
  if (!AppConst::BundleMode) return receiver(LoadBuiltIn(kind, ResourcesLoadAbName(abName), assetName));
  const auto giveFirst = [receiver](const std::vector<Asset>& assets) { receiver(FirstOf(assets)); };
  Enqueue(PackName(abName), {kind, {assetName}, giveFirst, refObj});
}

std::vector<Asset> ResourceManager::LoadFromPack(AssetKind kind, const std::string& bundleName,
                                                 const std::vector<std::string>& assetNames, const AssetOwner& refObj) {
  const std::optional<std::string> path = GetRealAssetPath(bundleName);
  const LoadedPack info = path ? SYNCLoadBunlde(*path) : nullptr;
  return info ? TakeAll(info, {kind, assetNames, nullptr, refObj}) : std::vector<Asset>();
}

// Gives one entry for each name, in order and null where the asset is missing, so that results can
// be matched to names by position.
std::vector<Asset> ResourceManager::TakeAll(const LoadedPack& info, const LoadAssetRequest& request) {
  std::vector<Asset> assets;
  for (const std::string& name : request.assetNames) {
    assets.push_back(BundleInfoLoadAsset(info, name, request.assetType, request.refObj));
  }
  return assets;
}

Asset ResourceManager::BundleInfoLoadAsset(const LoadedPack& info, const std::string& assetName, AssetKind kind,
                                           const AssetOwner& refObj) {
  const std::optional<std::string> key = info->assetBundle->KeyOf(kind, assetName);
  if (!key) return {};
  const Asset asset =
      info->assetBundle->Load(kind, *key, [&](const std::string& sprite) { return SpriteOfDependency(*info, sprite); });
  // Only an asset that was found gets an owner, recorded under its key. Without a given owner, an
  // `Object` instance becomes its own.
  if (asset) info->AddAssetRenference(*key, refObj == AssetOwner() ? AssetOwner(asset.As<Object>()) : refObj);
  return asset;
}

// Searches only the direct dependencies that were counted at loading, in that order, and passes
// over one that is no longer loaded. The first pack with the sprite wins.
SpriteRef ResourceManager::SpriteOfDependency(const AssetBundleInfo& info, const std::string& key) const {
  for (const std::string& path : info.heldDependencies) {
    const LoadedPack dependency = GetLoadedAssetBundle(path);
    if (!dependency) continue;
    if (const Asset sprite = dependency->assetBundle->Load(AssetKind::Sprite, key)) return sprite.As<Sprite>();
  }
  return nullptr;
}

ResourceManager::LoadedPack ResourceManager::GetLoadedAssetBundle(const std::string& path) const {
  const auto found = m_LoadedAssetBundles.find(path);
  return found == m_LoadedAssetBundles.end() ? nullptr : found->second;
}

ResourceManager::LoadedPack ResourceManager::Register(const std::string& path, std::string bytes) {
  const auto pack = AssetPack::Open(std::move(bytes), path);
  // Data that does not open never enters the table, so a pack found there has been opened.
  if (!pack) return nullptr;
  return m_LoadedAssetBundles[path] = std::make_shared<AssetBundleInfo>(AssetBundleInfo{pack});
}

// Loads depth first. If A needs B and B needs A, A is registered, B is loaded, and B finds A in
// the table at once; each ends with a count of 1. A pack already loaded is returned without
// counting anything again.
ResourceManager::LoadedPack ResourceManager::SYNCLoadBunlde(const std::string& path) {
  if (LoadedPack loaded = GetLoadedAssetBundle(path)) return loaded;
  if (!Files::IsSafeRelativePath(path)) return nullptr;  // The manifest may come from the server.
  std::optional<std::string> bytes = ReadPackFile(AppConst::ResDir() + path);
  // Registered before its dependencies, so that packs that need each other come to an end.
  LoadedPack info = bytes ? Register(path, std::move(*bytes)) : nullptr;
  if (bytes && !info) {
    DiscardDamagedPack(AppConst::ResDir() + path);
    // Waiting for the next start would leave this one without the screen that needs the pack.
    if (std::optional<std::string> copy = ExtractAgain(path)) info = Register(path, std::move(*copy));
  }
  if (!info) return nullptr;
  for (const std::string& needed : m_AssetBundleManifest.DependenciesOf(path)) {
    // The count and the list must change together, because `UpdateDependencies` counts down
    // exactly what is listed. A dependency that fails to load is in neither, and the pack is still
    // returned.
    if (const LoadedPack dependency = SYNCLoadBunlde(needed)) {
      ++dependency->referencedCount;
      info->heldDependencies.push_back(needed);
    }
  }
  return info;
}

// The first request for a path creates its queue and starts the coroutine; later ones only join.
// The request goes in before the start, since the coroutine may serve it at once and erase the
// queue, which is why `queue` is not used afterwards.
void ResourceManager::Enqueue(const std::string& bundleName, LoadAssetRequest request) {
  const std::optional<std::string> path = GetRealAssetPath(bundleName);
  if (!path) return;
  const auto [queue, isNew] = m_LoadRequests.try_emplace(*path);
  queue->second.push_back(std::move(request));
  if (isNew) StartRoutine(OnLoadAsset(*path));
}

// The path is taken by value because the coroutine can outlive the caller's string. While the
// queue exists, `UpdateDependencies` will not release the pack.
Routine ResourceManager::OnLoadAsset(std::string path) {
  if (!GetLoadedAssetBundle(path)) co_await OnLoadAssetBundle(path);
  if (const LoadedPack info = GetLoadedAssetBundle(path)) {
    // A callback may add requests, and one that fails must not leave the queue blocked for good.
    for (auto& queue = m_LoadRequests.at(path); !queue.empty(); queue.pop_front()) {
      // The request stays at the front while its callback runs and is popped afterwards. Adding to
      // the back of a deque leaves references to its elements valid, so a callback may enqueue for
      // the same pack.
      Guarded(path, [&] { queue.front().sharpFunc(TakeAll(info, queue.front())); });
    }
  } else {
    Util::LogError("OnLoadAsset--->>>" + path);
  }
  // Also reached when the pack failed to load. The waiting requests are then dropped without a
  // callback, and the next one starts a fresh attempt.
  m_LoadRequests.erase(path);
}

Routine ResourceManager::OnLoadAssetBundle(std::string path) {
  // Puts the load outside the caller's frame and lets requests made meanwhile share it. If the
  // pack was loaded directly in between, `SYNCLoadBunlde` just returns it.
  co_await NextFrame();
  if (!SYNCLoadBunlde(path)) Util::LogWarning("OnLoadAsset error--->>>cannot load " + AppConst::ResDir() + path);
}

void ResourceManager::LoadOutsideManifest(AssetKind kind, const std::string& bundleName, const std::string& assetName,
                                          Receiver receiver, const AssetOwner& refObj) {
  if (bundleName.empty() || assetName.empty()) return receiver({});
  if (!AppConst::BundleMode) return receiver(LoadBuiltIn(kind, ResourcesLoadAbName(bundleName), assetName));
  // Must give the same file name that the manifest lookup would search for: lower case,
  // underscores for slashes, then the extension.
  const std::string path = Util::ToLower(PackName(bundleName)) + AppConst::ExtName;
  StartRoutine(SpecilLoadBundle(path, kind, assetName, std::move(receiver), refObj));
}

Routine ResourceManager::SpecilLoadBundle(std::string path, AssetKind kind, std::string assetName, Receiver receiver,
                                          AssetOwner refObj) {
  if (!GetLoadedAssetBundle(path)) co_await NextFrame();
  // A broken copy in the resource folder must not keep away the very screen that repairs it.
  for (const std::string& folder : std::array{AppConst::ResDir(), Util::streamingAssetsPath()}) {
    // Tested on each pass, so a pack loaded during the wait reads no file, and the app's copy is
    // read only if the first folder gave no usable pack.
    if (GetLoadedAssetBundle(path)) break;
    if (auto bytes = ReadPackFile(folder + path)) Register(path, std::move(*bytes));
  }
  const LoadedPack info = GetLoadedAssetBundle(path);
  if (info) ++info->referencedCount;
  // The receiver is called in either case and gets null when neither folder had a usable pack.
  receiver(info ? BundleInfoLoadAsset(info, assetName, kind, refObj) : Asset());
}
