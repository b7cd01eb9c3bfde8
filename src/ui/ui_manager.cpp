/*
 * Keeps a map from key to screen, a list of kept screens in the order they were loaded, and the
 * callbacks waiting for each running load. An open request reuses a kept screen, joins a running
 * load or starts a new one; each way ends in `ShowUI`, which raises the screen before calling
 * back. Closing goes through `Dismiss`, which either hides the screen and keeps its entries or
 * forgets and destroys it.
 */
#include "ui/ui_manager.h"

#include "core/app_const.h"
#include "resources/resource_manager.h"

namespace {

Ref<Object> ScreenSizedChild(Object& parent, const char* name) {
  if (const Ref<Object> found = parent.Find(name)) return found;
  const Ref<Object> child = Object::Create(name, &parent);
  // Anchors at 0 and 1 with a zero size delta stretch the child over its whole parent.
  child->anchorMin = child->sizeDelta = Vec2{0};
  child->anchorMax = Vec2{1};
  return child;
}

}  // namespace

Ref<Object> UIManager::UIRoot() { return ScreenSizedChild(*ScreenSizedChild(Scene::Get().Root(), "Canvas"), "UIRoot"); }

void UIManager::OpenUI(const GameAsset& asset, ShowCallback callback, bool isSpecilUI) {
  const std::string key = asset.Key();
  // An entry whose object is gone fails the second test and is loaded anew.
  if (const auto cached = m_allUIItem.find(key); cached != m_allUIItem.end() && cached->second) {
    const Ref<Object> screen = cached->second;
    screen->SetActive(true);
    return ShowUI(screen, callback);
  }
  // A second instance, however short-lived, would run its creation steps and take over the screen's static handles.
  if (const auto waiting = m_Loading[key].lock()) return waiting->push_back(std::move(callback));

  Dismiss(key, true);  // Forgets a screen that destroyed itself.
  // Comes first in the list of callbacks, so the caller's own callback already finds the screen
  // registered and can close it by its key.
  const auto keep = [this, asset](Ref<Object> screen) {
    m_allUIItem[asset.Key()] = screen;
    _openUiList.push_back(asset);
  };
  LoadPrefab(asset, {keep, std::move(callback)}, isSpecilUI);
}

void UIManager::OpenTempUI(const GameAsset& asset, ShowCallback callback) {
  if (m_allUIItem.contains(asset.Key()) || !m_Loading[asset.Key()].expired()) return;
  LoadPrefab(asset, {std::move(callback)}, false);
}

void UIManager::Prepare(const GameAsset& asset) {
  const std::string key = asset.Key();
  const auto open = m_allUIItem.find(key);
  const auto loading = m_Loading.find(key);
  if ((open != m_allUIItem.end() && open->second) || (loading != m_Loading.end() && !loading->second.expired())) return;
  ResourceManager::instance().PrepareTemplate(asset.abName, asset.assetName);
}

void UIManager::LoadPrefab(const GameAsset& asset, Callbacks callbacks, bool isSpecilUI) {
  const auto waiting = std::make_shared<Callbacks>(std::move(callbacks));
  m_Loading[asset.Key()] = waiting;
  const ShowCallback arrive = Bind([this, key = asset.Key(), waiting](Ref<Object> screen) {
    // Ended before the callbacks run: one that opens the same key would otherwise append to the
    // list while the loop below walks it.
    m_Loading.erase(key);
    if (screen) screen->SetParent(UIRoot());
    for (const ShowCallback& callback : *waiting) ShowUI(screen, callback);
  });

  ResourceManager& resources = ResourceManager::instance();
  if (isSpecilUI) {
    resources.LoadSpecilAsset<Object>(asset.abName, asset.assetName, arrive);
  } else if (AppConst::Channel == GameChannel::AppleStore) {
    // Here the template is loaded within the call, so the callbacks run before `OpenUI` returns.
    arrive(resources.LoadAsset<Object>(asset));
  } else {
    resources.LoadAsset<Object>(asset, arrive);
  }
}

void UIManager::ShowUI(const Ref<Object>& screen, const ShowCallback& callback) {
  if (!screen) return;
  screen->SetAsLastSibling();
  callback(screen);
}

void UIManager::Close(const GameAsset& asset, bool isDestroy, bool isDestroyAb) {
  // Asked before `Dismiss`, which erases the entry. A key that is not kept releases no packs.
  const bool cached = m_allUIItem.contains(asset.Key());
  Dismiss(asset.Key(), isDestroy);
  if (cached && isDestroy && isDestroyAb) ResourceManager::instance().UnloadUnUseAssetBundle();
}

void UIManager::CloseAll(const std::vector<GameAsset>& except, bool isDestroy, bool isDestroyAb) {
  // Works on a copy, since `Dismiss` erases from the map and destruction steps may change it too.
  // A screen opened under a new key meanwhile stays open.
  auto closing = m_allUIItem;
  for (const GameAsset& kept : except) closing.erase(kept.Key());
  for (const auto& [key, screen] : closing) Dismiss(key, isDestroy);
  if (isDestroy && isDestroyAb) ResourceManager::instance().UnloadUnUseAssetBundle();
}

void UIManager::Dismiss(const std::string& key, bool isDestroy) {
  const auto cached = m_allUIItem.find(key);
  if (cached == m_allUIItem.end()) return;
  // An own reference, because erasing the entry ends the one in the map.
  const Ref<Object> screen = cached->second;
  if (isDestroy) {
    // Forgotten first, because its destruction steps may open and close screens.
    m_allUIItem.erase(cached);
    std::erase_if(_openUiList, [&](const GameAsset& open) { return open.Key() == key; });
    ::Destroy(screen);
  } else if (screen) {
    screen->SetActive(false);
  }
}

bool UIManager::IsLoading(const GameAsset& asset) const {
  const auto waiting = m_Loading.find(asset.Key());
  return waiting != m_Loading.end() && !waiting->second.expired();
}

std::optional<GameAsset> UIManager::GetNowUI() const {
  return _openUiList.empty() ? std::nullopt : std::optional(_openUiList.back());
}
