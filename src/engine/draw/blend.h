#pragma once

#include "engine/draw/bitmap.h"

/// The inner loops of drawing. Each works on one row of `count` pixels.

inline constexpr Pixel kUntinted = 0xffffffff;

/// Puts `source`, multiplied by `tint`, over `target`.
void BlendRow(Pixel* target, const Pixel* source, int count, Pixel tint = kUntinted);
/// `BlendRow` for each of `lines` rows of `count` pixels, those of the screen `targetStride` pixels apart and those of
/// `source` `sourceStride`, with the tint worked out once for all. Each row of `source` is asked of memory `ahead` rows
/// before it is blended.
void BlendRows(Pixel* target, ptrdiff_t targetStride, const Pixel* source, ptrdiff_t sourceStride, int lines, int count,
               Pixel tint, int ahead);
/// The same for a `source` whose pixels are all opaque.
void BlendOpaqueRow(Pixel* target, const Pixel* source, int count, Pixel tint);
/// `BlendOpaqueRow` over the pixels of `below` instead of those of `target`, which it writes without reading.
void BlendOpaqueRowOnto(Pixel* target, const Pixel* below, const Pixel* source, int count, Pixel tint);
void BlendColor(Pixel* target, Pixel color, int count);

/// The rows of one of the layers that `BlendLayersRows` puts over one another: the first, how many pixels apart they
/// lie (none for a plain colour, whose one row serves all), its tint, and whether all its pixels are opaque.
struct RowLayer {
  const Pixel* source = nullptr;
  ptrdiff_t stride = 0;
  Pixel tint = kUntinted;
  bool opaque = false;
};
inline constexpr int kMostRowLayers = 16;
/// Puts each of `layers`, at most `kMostRowLayers`, over the pixels of `below`, the first lowest, and writes what
/// comes out to `target`, which may be `below`, for `lines` rows of `count` pixels. Every pixel is what `BlendRow` of
/// one layer after another gives, but each group of pixels is read and written once for all of them. The rows of the
/// layers and of `below` are asked of memory `ahead` rows before they are blended.
void BlendLayersRows(Pixel* target, ptrdiff_t targetStride, const Pixel* below, ptrdiff_t belowStride,
                     const RowLayer* layers, int layerCount, int lines, int count, int ahead);
/// Reads bilinear samples at `start` + i `step`, for i from `first` on. Outside the bitmap all is transparent.
void SampleRow(Pixel* samples, int count, const Bitmap& source, Vec2 start, Vec2 step, int first = 0);

/// A position in the 16.16 fixed point of sampling. What lies left of or above a bitmap wraps round beyond its other
/// side.
inline uint32_t ToFixed(float value) { return static_cast<uint32_t>(static_cast<int64_t>(value * 65536)); }

/// The samples of an upright picture, in two steps that `SampleRow` takes at once, so that rows mixed across can serve
/// several rows of the screen. `SampleAcross` gives each sample of the picture's `row` (16.16 fixed) mixed with its
/// right neighbour, at `startX` + i `stepX` for i from `first` on; `BlendDown` mixes two such rows, `share` of 256 the
/// lower's, and puts the samples, multiplied by `tint`, over `target`.
void SampleAcross(Pixel* mixed, int count, const Bitmap& source, uint32_t row, float startX, float stepX, int first);
void BlendDown(Pixel* target, const Pixel* upper, const Pixel* lower, int count, uint32_t share,
               Pixel tint = kUntinted);
/// One row of the screen for `BlendDownRows`: where it goes, the two rows mixed across that it mixes down, and `share`
/// as for `BlendDown`.
struct DownRow {
  Pixel* target;
  const Pixel* upper;
  const Pixel* lower;
  uint32_t share;
};
/// `BlendDown` for each of `lines` rows of `count` pixels, as a stretched layer gives them in a tile: the tint and the
/// choice of loop are worked out once for all of them, not for each row.
void BlendDownRows(const DownRow* rows, int lines, int count, Pixel tint = kUntinted);

/// What `SampleAcross` works out from the columns alone, for each group of 8 samples, so that the rows of an upright
/// picture mixed for one stretch of the screen share it.
struct AcrossPlan {
  static constexpr int kMostGroups = 16;
  /// Of each lane: its position, and its share of the right neighbour for both channels of a pair; where its pixel
  /// and that neighbour lie among the 16 loaded at once, and whether each lies on the row (all ones or none). They
  /// are aligned so that each is read in one piece.
  struct alignas(32) Lanes {
    uint32_t x[8];
    uint16_t share[16];
    uint32_t left[8], right[8], onLeft[8], onRight[8];
    /// Where the pixels are loaded from, or -1 where they are gathered one by one.
    int base;
  };
  int count = 0;
  /// Whether every group is loaded at once.
  bool near = false;
  Lanes groups[kMostGroups];
};

/// Plans the samples that `SampleAcross` reads at `startX` + i `stepX` for i from `first` on, of a picture `width`
/// pixels wide, for at most 128 samples.
void PlanAcross(AcrossPlan& plan, int count, int width, float startX, float stepX, int first);
/// What `SampleAcross` gives for the planned samples of groups `fromGroup` to `toGroup` of the picture's `row`, from
/// the first sample of `fromGroup` on.
void SampleAcross(Pixel* mixed, const AcrossPlan& plan, int fromGroup, int toGroup, const Bitmap& source, uint32_t row);
/// A row of a picture to mix across, and where.
struct AcrossRow {
  Pixel* mixed;
  uint32_t row;
};
/// `SampleAcross` of all the planned samples for each of `count` rows, with what it sets up done once for all. The
/// pixels of each row from column `left` to `right`, those that its samples read, are asked of memory `ahead` rows
/// before it is mixed.
void SampleAcrossRows(const AcrossRow* rows, int count, const AcrossPlan& plan, const Bitmap& source, int left,
                      int right, int ahead);
