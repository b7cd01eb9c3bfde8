#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/catalogues/screen_keys.h"
#include "core/singleton.h"

/// Opens, hides and destroys screens by their keys. All hang under one root, and the one shown last is on top.
///
///     UIManager::instance().OpenUI(UITypeDefine::QuitUI);
///     UIManager::instance().OpenUI<ShopCtrl>(UITypeDefine::BingoShopUI, [](Ref<ShopCtrl> shop) { shop->Select(2); });
///
/// A callback may run before the call returns or in a later frame, and does not run when the template is missing.
class UIManager : public SingleObject<UIManager> {
 public:
  using ShowCallback = Action<Ref<Object>>;

  /// "Canvas/UIRoot", created on first use.
  static Ref<Object> UIRoot();

  /// Shows the screen, loading it unless it is there already. `isSpecilUI` is for the start screen, whose pack is
  /// needed before the manifest.
  void OpenUI(const GameAsset& asset, ShowCallback callback = {}, bool isSpecilUI = false);
  /// The same, handing over the screen's component `T`, which is added if the template lacks it.
  template <class T>
  void OpenUI(const GameAsset& asset, std::type_identity_t<Action<Ref<T>>> callback = {}, bool isSpecilUI = false) {
    OpenUI(
        asset, [callback](Ref<Object> screen) { callback(screen->GetOrAdd<T>()); }, isSpecilUI);
  }
  /// Opens a screen that the manager does not keep: it closes by destroying its own object. Ignored while the same
  /// key is loading or kept.
  void OpenTempUI(const GameAsset& asset, ShowCallback callback = {});
  /// Builds the screen ahead, while the player is still on the screen before it, so that opening it later does less.
  /// Nothing when it is open or loading already.
  void Prepare(const GameAsset& asset);

  /// Destroys the screen at once, or only hides it. `isDestroyAb` also releases the packs that are no longer used.
  void Close(const GameAsset& asset, bool isDestroy = true, bool isDestroyAb = true);
  void CloseAll(const std::vector<GameAsset>& except = {}, bool isDestroy = true, bool isDestroyAb = true);

  /// Whether the screen's template is on its way. A load that has failed has ended, without a callback.
  bool IsLoading(const GameAsset& asset) const;

  /// The screen that was loaded last and is not closed. A hidden one counts, and showing one again does not.
  std::optional<GameAsset> GetNowUI() const;

 private:
  using Callbacks = std::vector<ShowCallback>;

  /// Starts loading, and hands the instance, placed under the root, to the callbacks.
  void LoadPrefab(const GameAsset& asset, Callbacks callbacks, bool isSpecilUI);
  static void ShowUI(const Ref<Object>& screen, const ShowCallback& callback);
  void Dismiss(const std::string& key, bool isDestroy);

  std::map<std::string, Ref<Object>> m_allUIItem;
  std::vector<GameAsset> _openUiList;
  /// Who waits for each template. The load owns the list, so one that the loader drops does not block its key.
  std::map<std::string, std::weak_ptr<Callbacks>> m_Loading;
};
