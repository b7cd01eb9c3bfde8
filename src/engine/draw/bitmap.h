#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/draw/pixel_memory.h"

/// 0xAARRGGBB with the colour premultiplied by alpha, so that filtering leaves no dark fringes.
using Pixel = uint32_t;
using Pixels = std::vector<Pixel, PixelAllocator<Pixel>>;

Pixel ToPixel(Color color);

/// A rectangle of whole pixels, y down; the right and bottom edges lie outside it.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static PixelRect Nearest(const Rect& rect);
  static PixelRect Around(const Rect& rect);

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  PixelRect Intersection(const PixelRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  bool operator==(const PixelRect&) const = default;
};

/// Pixels in memory, row by row from the top.
struct Bitmap {
  Bitmap() = default;
  Bitmap(int columns, int rows, Pixel fill = 0)
      : width(columns), height(rows), pixels(static_cast<size_t>(columns) * rows, fill) {}

  Pixel* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
  const Pixel* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
  PixelRect Area() const { return {0, 0, width, height}; }
  Vec2 Size() const { return {width, height}; }

  int width = 0;
  int height = 0;
  Pixels pixels;
};

/// How one axis is scaled: the source's `begin`..`end` becomes `length` pixels. The margins of a nine-slice keep
/// lengths of their own, and the middle takes the rest.
struct Stretch {
  float begin = 0;
  float end = 0;
  int length = 0;
  Vec2 sourceMargins{0};
  Vec2 margins{0};
};

/// A scaled copy: bilinear where it grows, averaged where it shrinks. Nothing bleeds in from outside the source range.
Bitmap Resample(const Bitmap& source, const Stretch& across, const Stretch& down);

/// The same a few rows at a time, so that a large picture can be scaled over several frames. The source must have the
/// same size and pixels in each call.
class Resampling {
 public:
  Resampling(const Bitmap& source, const Stretch& across, const Stretch& down);
  Resampling(Resampling&&) noexcept;
  Resampling& operator=(Resampling&&) noexcept;
  ~Resampling();

  /// Scales up to `rows` more rows, and tells whether all are done.
  bool Continue(const Bitmap& source, int rows);
  /// The scaled picture, once all its rows are done.
  Bitmap Take() { return std::move(m_Result); }

 private:
  struct Plan;
  std::unique_ptr<Plan> m_Plan;
  Bitmap m_Result;
  int m_Next = 0;
  /// The scaled row that the plan's row mixed down was last mixed for.
  int m_LastMixed = -1;
};
Bitmap Resample(const Bitmap& source, int width, int height);
