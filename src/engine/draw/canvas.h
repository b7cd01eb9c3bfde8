#pragma once

#include <optional>
#include <vector>

#include "engine/draw/across_rows.h"
#include "engine/draw/ink_mask.h"
#include "engine/draw/kept_samples.h"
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
  /// The screen is drawn in tiles of this size. A filtered layer is sampled step by step from the corner of each tile
  /// that it falls on, or from its own corner where that lies inside the tile.
  static constexpr int kTileWidth = 128;
  static constexpr int kTileHeight = 32;
  /// For how many frames in a row in which no tile keeps its lowest layers what was kept is still held, about a second.
  static constexpr int kFramesKept = 60;

  /// Draws the layers, the first lowest, and gives the box around what changed.
  PixelRect Show(const std::vector<Layer>& layers, int width, int height);
  const Bitmap& Pixels() const { return m_Pixels; }
  /// Whether the layer hides whatever lies below it, in every tile that it covers whole.
  static bool Hides(const Layer& layer);

 private:
  struct Tile {
    PixelRect area;
    std::vector<const Layer*> layers;
    /// Of each layer, this frame's and the last.
    std::vector<uint64_t> looks, lastLooks;
    Fingerprint wanted;
    std::optional<uint64_t> shown;
    /// How many of the lowest layers `m_Kept` holds drawn, and what they looked like.
    size_t kept = 0;
    uint64_t keptLook = 0;
  };

  void Resize(int width, int height);
  /// Draws a tile's layers, from what is kept of the lowest ones if they are as they were. Below a layer that
  /// changes from frame to frame, such as a dim that fades, the layers that stay are kept for the next frame.
  void DrawTile(Tile& tile);
  /// Puts a tile's lowest layers there: those kept, if `kept` are, or else the plain colour or the stamp at the bottom,
  /// with the run of layers right over them, up to `limit`, drawn in the same pass. A screen that fades in over
  /// another is such a run. Gives the index of the next layer to draw.
  size_t DrawLowest(const Tile& tile, size_t kept, size_t limit);
  /// Of the layers from `from` on, before `limit`, the end of those that `DrawRun` can draw together.
  size_t RunEnd(const Tile& tile, size_t from, size_t limit) const;
  /// Draws the layers from `from` to `to`, each over all of the tile and moved by whole pixels or a plain colour, over
  /// the rows of `below`, which lie `stride` pixels apart: each pixel of the screen is read and written once for all.
  void DrawRun(const Tile& tile, size_t from, size_t to, const Pixel* below, int stride);
  void CopyTile(const PixelRect& area, const Bitmap& from, Bitmap& to);
  void AddToTiles(const Layer& layer);
  /// Counts, for each column of tiles, the rows of its stamp that an upright stretched layer mixes across.
  void ExpectUpright(const Layer& layer);
  void Draw(const Layer& layer, const PixelRect& area);
  /// A layer that only moves by whole pixels: each row of the screen is a row of the stamp.
  void DrawSnapped(const Layer& layer, const PixelRect& area);
  /// A filtered layer that is only scaled, not turned: each row of the stamp is mixed across once for the tile.
  void DrawUpright(const Layer& layer, const PixelRect& area);
  /// A turned picture: each row of the screen is sampled where it may read ink, or its samples kept from the frames
  /// before are blended, where they would come out the same.
  void DrawTurned(const Layer& layer, const PixelRect& area);
  void BlendKept(const KeptSamples::Samples& kept, Pixel tint, const PixelRect& area);

  Bitmap m_Pixels;
  AcrossRows m_Across;
  /// For each tile that keeps its lowest layers, their pixels. It is let go once no tile has kept any for
  /// `kFramesKept` frames.
  Bitmap m_Kept;
  int m_FramesSettled = 0;
  std::vector<Tile> m_Tiles;
  /// Where the turned pictures have ink.
  InkMasks m_Masks;
  KeptSamples m_Samples;
  int m_TileColumns = 0;
};
