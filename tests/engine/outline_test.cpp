#include "engine/text/outline.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/draw/blend.h"

namespace {

/// The outline as its rule says: under each pixel of the result, the most that any edge pixel's disc, lifted by that
/// pixel's alpha, gives it, in 0-255; then the letters over it.
Bitmap PlainOutline(const Bitmap& letters, float radius, Color color) {
  const int reach = static_cast<int>(std::ceil(radius));
  const auto alphaAt = [&](int x, int y) {
    return x < 0 || y < 0 || x >= letters.width || y >= letters.height ? -1 : int(letters.Row(y)[x] >> 24);
  };
  const auto onEdge = [&](int x, int y) {
    const int alpha = alphaAt(x, y);
    if (alpha <= 0) return false;
    const bool framed = x > 0 && y > 0 && x + 1 < letters.width && y + 1 < letters.height;
    return !framed || std::min({alphaAt(x - 1, y), alphaAt(x + 1, y), alphaAt(x, y - 1), alphaAt(x, y + 1)}) < 255;
  };
  Bitmap result(letters.width, letters.height);
  for (int y = 0; y < letters.height; ++y) {
    std::vector<Pixel> cover(letters.width);
    for (int x = 0; x < letters.width; ++x) {
      int most = 0;
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          if (!onEdge(x - dx, y - dy)) continue;
          const int16_t disc = 255 * std::clamp(radius - glm::length(Vec2{dx, dy}), -1.0f, 1.0f);
          most = std::max(most, disc + alphaAt(x - dx, y - dy));
        }
      }
      cover[x] = std::min(most, 255) * 0x01010101u;
    }
    BlendRow(result.Row(y), cover.data(), letters.width, ToPixel(color));
    BlendRow(result.Row(y), letters.Row(y), letters.width);
  }
  return result;
}

/// Letters of a few shapes: a hard edged bar, a soft edged ring, specks of every alpha, all touching the edges.
Bitmap Letters(int width, int height) {
  Bitmap letters(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float ring = std::abs(glm::length(Vec2{x - width * 0.6f, y - height * 0.5f}) - height * 0.3f);
      int alpha = ring < 2 ? 255 : ring < 4 ? int(255 * (4 - ring) / 2) : 0;
      if (x < 3 && y > 2) alpha = 255;
      if ((x * 7 + y * 13) % 23 == 0) alpha = (x * 31 + y * 17) % 256;
      letters.Row(y)[x] = alpha * 0x01010101u;
    }
  }
  return letters;
}

/// A full line along the bottom edge with a faint pixel at each end: the full pixels' discs reach past the faint ones'.
Bitmap FaintEnds() {
  Bitmap letters(30, 9);
  for (int x = 8; x <= 20; ++x) letters.Row(8)[x] = (x == 8 || x == 20 ? 1 : 255) * 0x01010101u;
  return letters;
}

TEST(Outline, IsWhatThePlainRuleGivesForEveryRadius) {
  const Color ink{0.2f, 0.1f, 0.5f, 1};
  const std::vector<Bitmap> cases = {Letters(40, 30), Letters(9, 7), Letters(1, 1), FaintEnds(), Bitmap(40, 3)};
  for (const float radius : {0.4f, 1.0f, 1.5f, 2.12f, 3.0f, 3.5f, 4.7f, 6.0f, 8.3f, 12.25f}) {
    for (const Bitmap& letters : cases) {
      const Bitmap outlined = Outlined(letters, radius, ink), plain = PlainOutline(letters, radius, ink);
      for (int y = 0; y < letters.height; ++y) {
        ASSERT_TRUE(std::equal(outlined.Row(y), outlined.Row(y) + letters.width, plain.Row(y)))
            << fmt::format("radius {} in {} x {}, row {}", radius, letters.width, letters.height, y);
      }
    }
  }
}

}  // namespace
