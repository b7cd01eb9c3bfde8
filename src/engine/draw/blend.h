#pragma once

#include "engine/draw/bitmap.h"

/// The inner loops of drawing. Each works on one row of `count` pixels.

inline constexpr Pixel kUntinted = 0xffffffff;

/// Puts `source`, multiplied by `tint`, over `target`.
void BlendRow(Pixel* target, const Pixel* source, int count, Pixel tint = kUntinted);
void BlendColor(Pixel* target, Pixel color, int count);
/// Reads bilinear samples at `start` + i `step`, for i from `first` on. Outside the bitmap all is transparent.
void SampleRow(Pixel* samples, int count, const Bitmap& source, Vec2 start, Vec2 step, int first = 0);
