#pragma once

#include <optional>
#include <vector>

#include "engine/draw/stamp_cache.h"

/// One thing on the screen: a stamp, or without one a plain rectangle.
struct Layer {
  const Stamp* stamp = nullptr;
  Pixel tint = 0;
  /// The pixels it may touch, already clipped.
  PixelRect bounds;
  /// From pixels of the screen to pixels of the stamp.
  Affine toStamp;
  /// False when `toStamp` only moves by whole pixels.
  bool filtered = false;
};

/// The screen's pixels. They are kept from frame to frame, and only the tiles whose layers changed are drawn again.
class Canvas {
 public:
  /// Draws the layers, the first lowest, and gives the box around what changed.
  PixelRect Show(const std::vector<Layer>& layers, int width, int height);
  const Bitmap& Pixels() const { return m_Pixels; }

 private:
  struct Tile {
    PixelRect area;
    std::vector<const Layer*> layers;
    Fingerprint wanted;
    std::optional<uint64_t> shown;
  };

  void Resize(int width, int height);
  void AddToTiles(const Layer& layer);
  void Draw(const Layer& layer, const PixelRect& area);
  /// A filtered layer that is only scaled, not turned: each row of the stamp is mixed across once for the tile.
  void DrawUpright(const Layer& layer, const PixelRect& area);

  Bitmap m_Pixels;
  std::vector<Tile> m_Tiles;
  int m_TileColumns = 0;
};
