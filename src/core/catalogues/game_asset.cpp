/*
 * Lower-cases both sides, so keys that differ only in case match.
 */
#include "core/catalogues/game_asset.h"

#include "core/util.h"

bool GameAsset::EqualsKey(std::string_view key) const {
  return !key.empty() && Util::ToLower(Key()) == Util::ToLower(key);
}
