/*
 * Keeps loaded sprites in a map by bundle and then by atlas and sprite name, so a repeated request
 * skips LoadAsset and clearing can drop everything, one bundle or one sprite.
 */
#include <algorithm>

#include "resources/resource_manager.h"

SpriteRef ResourceManager::LoadMulitSprite(const std::string& abName, const std::string& atlasName,
                                           const std::string& spriteName, const AssetOwner& refObj) {
  if (abName.empty() || atlasName.empty() || spriteName.empty()) return nullptr;
  const std::string key = atlasName + "/" + spriteName;
  const auto pack = _sLoadedSprite.find(abName);
  if (pack != _sLoadedSprite.end() && pack->second.contains(key)) return pack->second.at(key);
  const SpriteRef sprite = LoadAsset<Sprite>(abName, key, refObj);
  // Only a sprite that was found creates an entry, so a failed load is tried again on the next
  // request.
  if (sprite) _sLoadedSprite[abName][key] = sprite;
  return sprite;
}

void ResourceManager::ClearnLoadSprites(const std::string& abName, const std::string& atlasName,
                                        const std::string& spriteName) {
  // An empty bundle name clears everything, whatever the other two names hold.
  if (abName.empty()) {
    _sLoadedSprite.clear();
  } else if (atlasName.empty()) {
    _sLoadedSprite.erase(abName);
  } else if (const auto pack = _sLoadedSprite.find(abName); pack != _sLoadedSprite.end()) {
    pack->second.erase(atlasName + "/" + spriteName);
  }
}

SpriteRef ResourceManager::GetSpriteByName(std::span<const SpriteRef> sprites, std::string_view name) {
  // Null entries in the span are skipped, and the first match wins when names repeat.
  const auto found =
      std::ranges::find_if(sprites, [&](const SpriteRef& sprite) { return sprite && sprite->name == name; });
  return found == sprites.end() ? nullptr : *found;
}
