#pragma once

#include <set>
#include <string>

#include "engine/assets/asset.h"

/// An asset, ready to be packed.
struct CompiledAsset {
  AssetKind kind;
  std::string key;
  /// The file it was made from.
  std::string source;
  /// Flat XML, PNG, WAV or the text itself.
  std::string bytes;
  /// Differs whenever anything else about it does.
  std::string hash;

  /// Of a sprite, in layout units.
  Vec2 size{0};
  Vec4 border{0};
  /// Of a template: the keys of the sprites that it names.
  std::set<std::string> sprites;
};
