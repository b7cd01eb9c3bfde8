#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/draw/bitmap.h"

namespace {

constexpr float kFarthest = 1 << 24;

/// What a coordinate of a whole float is: none for a NaN, and nothing beyond what may still be added to.
int Coordinate(float whole) {
  if (std::isnan(whole)) return 0;
  return static_cast<int>(std::fmax(-kFarthest, std::fmin(whole, kFarthest)));
}

/// Whole numbers and halves of every size, each with its nearest floats on both sides, and what is not a number.
std::vector<float> EdgeValues() {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               std::numeric_limits<float>::denorm_min(),
                               -std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest()};
  for (float magnitude = 0.25f; magnitude <= 4 * kFarthest; magnitude *= 2) {
    for (const float base : {magnitude, magnitude * 0.75f, magnitude + 0.5f, magnitude + 1, magnitude * 1.5f + 0.5f}) {
      for (const float sign : {1.0f, -1.0f}) {
        const float value = sign * base;
        values.insert(values.end(), {value, std::nextafter(value, -INFINITY), std::nextafter(value, INFINITY)});
      }
    }
  }
  return values;
}

// Every layer rounds its rectangles to whole pixels, and a pixel off in either direction would move what is drawn.
TEST(Rounding, PixelRectanglesRoundAsFlooringAndCeilingDo) {
  for (const float value : EdgeValues()) {
    const Rect rect{Vec2{value, -value}, Vec2{value, -value}};
    const PixelRect around = PixelRect::Around(rect), nearest = PixelRect::Nearest(rect);
    EXPECT_EQ(around.left, Coordinate(std::floor(value))) << value;
    EXPECT_EQ(around.top, Coordinate(std::floor(-value))) << value;
    EXPECT_EQ(around.right, Coordinate(std::ceil(value))) << value;
    EXPECT_EQ(around.bottom, Coordinate(std::ceil(-value))) << value;
    EXPECT_EQ(nearest.left, Coordinate(std::floor(value + 0.5f))) << value;
    EXPECT_EQ(nearest.bottom, Coordinate(std::floor(-value + 0.5f))) << value;
  }
}

TEST(Rounding, ColoursRoundEachChannelToTheNearestByteHalvesUp) {
  std::vector<float> channels = {0, 1, std::numeric_limits<float>::quiet_NaN()};
  for (int byte = 0; byte < 256; ++byte) {
    for (const float at : {byte / 255.0f, (byte + 0.5f) / 255.0f}) {
      channels.insert(channels.end(), {at, std::nextafter(at, -1.0f), std::nextafter(at, 2.0f)});
    }
  }
  const auto expected = [](float channel, float alpha) {
    const float shown = std::isnan(channel) ? channel : std::fmax(0.0f, std::fmin(channel, 1.0f));
    return static_cast<Pixel>(std::lround(shown * alpha * 255));
  };
  for (const float channel : channels) {
    for (const float alpha : {1.0f, 0.5f, 0.7f}) {
      const Pixel pixel = ToPixel({channel, 0.25f, 1.0f, alpha});
      EXPECT_EQ(pixel >> 16 & 0xff, expected(channel, alpha) & 0xff) << channel << " at alpha " << alpha;
      EXPECT_EQ(pixel >> 24, expected(1, alpha)) << alpha;
    }
  }
}

}  // namespace
