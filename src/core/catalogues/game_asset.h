#pragma once

#include <string>
#include <string_view>

/// The key by which a screen or another asset is loaded.
struct GameAsset {
  /// The text under which the screen manager keeps it.
  std::string Key() const { return abName + assetName; }
  /// Compares with `Key()`, ignoring case. An empty key matches nothing.
  bool EqualsKey(std::string_view key) const;
  bool Equals(const GameAsset& other) const { return *this == other; }
  bool operator==(const GameAsset&) const = default;

  /// The path of its resource pack, which is also its folder among the built-in resources.
  std::string abName;
  std::string assetName;
};
