#include "engine/text/outline.h"

#include <algorithm>
#include <vector>

#include "engine/draw/blend.h"

namespace {

// Of 16-bit values, as many as one vector holds.
constexpr int kLanes = 8;

/// Raises the cover in the square around one edge pixel to the disc, whose rows are `width` long, lifted by its alpha.
template <int kWidth = 0>
void RaiseSquare(int16_t* cover, int stride, const int16_t* disc, int side, int16_t alpha, int width = kWidth) {
  for (int row = 0; row < side; ++row, cover += stride, disc += width) {
    for (int i = 0; i < (kWidth ? kWidth : width); ++i) cover[i] = std::max<int16_t>(cover[i], disc[i] + alpha);
  }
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
  for (int y = 0; y < letters.height; ++y) {
    const bool innerRow = y > 0 && y + 1 < letters.height;
    for (int x = 0; x < letters.width; ++x) {
      const Pixel* here = letters.Row(y) + x;
      const int16_t alpha = *here >> 24;
      // Most pixels are clear, and need no more than that one test.
      if (alpha == 0) continue;
      const bool framed = innerRow && x > 0 && x + 1 < letters.width;
      if (framed && (here[-1] & here[1] & here[-letters.width] & here[letters.width]) >> 24 == 255) continue;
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
  std::vector<Pixel> white(letters.width);
  const Pixel tint = ToPixel(color);
  for (int y = 0; y < letters.height; ++y) {
    const int16_t* covered = cover.data() + (y + reach) * stride + reach;
    std::transform(covered, covered + letters.width, white.begin(),
                   [](int share) { return std::min(share, 255) * 0x01010101u; });
    BlendRow(result.Row(y), white.data(), letters.width, tint);
    BlendRow(result.Row(y), letters.Row(y), letters.width);
  }
  return result;
}
