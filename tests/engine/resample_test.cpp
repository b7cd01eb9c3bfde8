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

// A large picture is scaled a band of rows at a time over several frames; what comes out must be what scaling it at
// once gives, shrunk, grown or sliced, with clear rows among the others.
TEST(Resample, AFewRowsAtATimeGiveWhatScalingAtOnceGives) {
  Bitmap source(97, 61);
  for (Pixel value = 1; Pixel & pixel : source.pixels) pixel = value *= 0x9e3779b1;
  for (int y = 20; y < 30; ++y) std::fill_n(source.Row(y), source.width, 0);
  const std::pair<Stretch, Stretch> cases[] = {
      {{0, 97, 78}, {0, 61, 49}},
      {{0.5f, 96, 160}, {2, 60, 131}},
      {{0, 97, 40}, {0, 61, 17}},
      {{0, 97, 120, {10, 12}, {6, 8}}, {0, 61, 90, {9, 7}, {4, 5}}},
  };
  for (const auto& [across, down] : cases) {
    Resampling banded(source, across, down);
    int calls = 1;
    while (!banded.Continue(source, 7)) ++calls;
    EXPECT_EQ(calls, (down.length + 6) / 7);
    EXPECT_TRUE(banded.Take().pixels == Resample(source, across, down).pixels) << across.length << " x " << down.length;
  }
}

}  // namespace
