#include "engine/text/outline.h"

#include <algorithm>
#include <vector>

#include "engine/draw/blend.h"

namespace {

// Of 16-bit values, as many as one vector holds.
constexpr int kLanes = 8;
// Pixels looked at together for any ink, which most of a text's are without.
constexpr int kClearRun = 8;

/// Raises the cover in the square around one edge pixel to the disc, whose rows are `width` long, lifted by its alpha.
template <int kWidth = 0>
void RaiseSquare(int16_t* cover, int stride, const int16_t* disc, int side, int16_t alpha, int width = kWidth) {
  for (int row = 0; row < side; ++row, cover += stride, disc += width) {
    for (int i = 0; i < (kWidth ? kWidth : width); ++i) cover[i] = std::max<int16_t>(cover[i], disc[i] + alpha);
  }
}

/// Whether none of `kClearRun` pixels from `pixels` on has any alpha.
bool ClearRun(const Pixel* pixels) {
  Pixel any = 0;
  for (int i = 0; i < kClearRun; ++i) any |= pixels[i];
  return any >> 24 == 0;
}

}  // namespace

Bitmap Outlined(const Bitmap& letters, float radius, Color color) {
  const int reach = static_cast<int>(std::ceil(radius)), side = 2 * reach + 1;
  // Each row of the disc is padded to whole vectors with entries that add nothing, so that the loop over it has no
  // tail of single steps.
  const int width = (side + kLanes - 1) / kLanes * kLanes;
  std::vector<int16_t> disc;
  for (int y = -reach; y <= reach; ++y) {
    for (int x = -reach; x <= reach; ++x)
      disc.push_back(255 * std::clamp(radius - glm::length(Vec2{x, y}), -1.0f, 1.0f));
    disc.insert(disc.end(), width - side, -255);
  }

  const int stride = letters.width + 2 * reach + width - side;
  std::vector<int16_t> cover(static_cast<size_t>(stride) * (letters.height + 2 * reach));
  // The box around the edge pixels, which holds all the ink: its first and last rows and columns have some.
  int top = letters.height, bottom = -1, left = letters.width, right = -1;
  for (int y = 0; y < letters.height; ++y) {
    const bool innerRow = y > 0 && y + 1 < letters.height;
    for (int x = 0; x < letters.width; ++x) {
      if (x + kClearRun <= letters.width && ClearRun(letters.Row(y) + x)) {
        x += kClearRun - 1;
        continue;
      }
      const Pixel* here = letters.Row(y) + x;
      const int16_t alpha = *here >> 24;
      // Most pixels are clear, and need no more than that one test.
      if (alpha == 0) continue;
      const bool framed = innerRow && x > 0 && x + 1 < letters.width;
      if (framed && (here[-1] & here[1] & here[-letters.width] & here[letters.width]) >> 24 == 255) continue;
      top = std::min(top, y);
      bottom = y;
      left = std::min(left, x);
      right = std::max(right, x);
      int16_t* out = cover.data() + y * stride + x;
      // Small discs, the most common, are one vector wide, which needs no loop across.
      if (width == kLanes) {
        RaiseSquare<kLanes>(out, stride, disc.data(), side, alpha);
      } else {
        RaiseSquare(out, stride, disc.data(), side, alpha, width);
      }
    }
  }

  Bitmap result(letters.width, letters.height);
  if (bottom < 0) return result;
  std::vector<Pixel> white(letters.width);
  const Pixel tint = ToPixel(color);
  // What lies beyond the discs' reach of that box has neither letters nor outline, and stays clear.
  const int from = std::max(left - reach, 0), count = std::min(right + reach + 1, letters.width) - from;
  for (int y = std::max(top - reach, 0); y < std::min(bottom + reach + 1, letters.height); ++y) {
    const int16_t* covered = cover.data() + (y + reach) * stride + reach + from;
    std::transform(covered, covered + count, white.begin(),
                   [](int share) { return std::min(share, 255) * 0x01010101u; });
    BlendRow(result.Row(y) + from, white.data(), count, tint);
    BlendRow(result.Row(y) + from, letters.Row(y) + from, count);
  }
  return result;
}
