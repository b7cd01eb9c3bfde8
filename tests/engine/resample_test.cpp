#include <gtest/gtest.h>

#include "engine/draw/bitmap.h"

namespace {

// Halved, each scaled row mixes two source rows half and half, rounding to nearest.
constexpr Pixel kInk = 0xff8040c2u, kHalfInk = 0x80402061u;

TEST(Resample, RowsBesideClearOnesStillMixAndClearOnesStayClear) {
  // Which source rows are inked, and what halving their 8 rows gives.
  const std::vector<std::pair<std::vector<int>, std::vector<Pixel>>> cases = {
      {{}, {0, 0, 0, 0}},
      {{2}, {0, kHalfInk, 0, 0}},
      {{3, 4}, {0, kHalfInk, kHalfInk, 0}},
      {{0, 1, 7}, {kInk, 0, 0, kHalfInk}},
  };
  for (const auto& [inked, halved] : cases) {
    Bitmap source(3, 8);
    for (const int y : inked) std::fill_n(source.Row(y), source.width, kInk);
    const Bitmap scaled = Resample(source, 3, 4);
    for (int y = 0; y < scaled.height; ++y) {
      EXPECT_EQ(std::count(scaled.Row(y), scaled.Row(y) + scaled.width, halved[y]), scaled.width)
          << "row " << y << " of the case with " << inked.size() << " inked rows";
    }
  }
}

}  // namespace
