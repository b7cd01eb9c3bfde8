#pragma once

#include <memory>
#include <string>

#include "engine/base/math.h"

class Texture;

/// A picture: a region of a texture.
struct Sprite {
  std::string name;
  /// The name of the sheet it belongs to.
  std::string textureName;
  std::shared_ptr<Texture> texture;
  /// In pixels of the texture, y down.
  Rect region;
  /// Its native size in layout units.
  Vec2 size{0};
  /// The nine-slice margins in layout units: left, bottom, right, top.
  Vec4 border{0};
};

using SpriteRef = std::shared_ptr<const Sprite>;
