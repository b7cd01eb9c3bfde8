#pragma once

#include "engine/draw/bitmap.h"

/// The inner loops of drawing. Each works on one row of `count` pixels.

inline constexpr Pixel kUntinted = 0xffffffff;

/// Puts `source`, multiplied by `tint`, over `target`.
void BlendRow(Pixel* target, const Pixel* source, int count, Pixel tint = kUntinted);
void BlendColor(Pixel* target, Pixel color, int count);
/// Reads bilinear samples at `start` + i `step`, for i from `first` on. Outside the bitmap all is transparent.
void SampleRow(Pixel* samples, int count, const Bitmap& source, Vec2 start, Vec2 step, int first = 0);

/// A position in the 16.16 fixed point of sampling. What lies left of or above a bitmap wraps round beyond its other
/// side.
inline uint32_t ToFixed(float value) { return static_cast<uint32_t>(static_cast<int64_t>(value * 65536)); }

/// The samples of an upright picture, in two steps that `SampleRow` takes at once, so that rows mixed across can serve
/// several rows of the screen. `SampleAcross` gives each sample of the picture's `row` (16.16 fixed) mixed with its
/// right neighbour, at `startX` + i `stepX` for i from `first` on; `SampleDown` mixes two such rows, `share` of 256 the
/// lower's.
void SampleAcross(Pixel* mixed, int count, const Bitmap& source, uint32_t row, float startX, float stepX, int first);
void SampleDown(Pixel* samples, const Pixel* upper, const Pixel* lower, int count, uint32_t share);
