#include <gtest/gtest.h>

#include <algorithm>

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
      // The same rows again after clear ones.
      {{0, 1, 4, 5}, {kInk, 0, kInk, 0}},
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
// once gives, shrunk, grown or sliced, with clear rows and a run of equal ones among the others.
TEST(Resample, AFewRowsAtATimeGiveWhatScalingAtOnceGives) {
  Bitmap source(97, 61);
  for (Pixel value = 1; Pixel & pixel : source.pixels) pixel = value *= 0x9e3779b1;
  for (int y = 20; y < 30; ++y) std::fill_n(source.Row(y), source.width, 0);
  for (int y = 36; y < 50; ++y) std::copy_n(source.Row(35), source.width, source.Row(y));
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

// Doubled in height, a scaled row takes a source row whole at either end, and otherwise mixes two neighbours by a
// quarter and three quarters. Runs of equal rows, as down the stretched middle of a panel, must still give that where
// they meet other rows and clear ones.
TEST(Resample, RowsThatRepeatGiveWhatMixingEachGives) {
  constexpr Pixel kOther = 0xc0203040u;
  const std::vector<Pixel> column = {kInk, kInk, kInk, kOther, kOther, 0, 0, kInk, kInk, kInk, kOther, kInk};
  Bitmap source(4, static_cast<int>(column.size()));
  for (int y = 0; y < source.height; ++y) std::fill_n(source.Row(y), source.width, column[y]);
  const auto mix = [](Pixel upper, Pixel lower, uint32_t share) {
    Pixel mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      mixed |= ((upper >> shift & 255) * (256 - share) + (lower >> shift & 255) * share + 128) >> 8 << shift;
    }
    return mixed;
  };
  const Bitmap scaled = Resample(source, source.width, 2 * source.height);
  for (int y = 0; y < scaled.height; ++y) {
    const int upper = std::clamp((2 * y - 1) / 4, 0, source.height - 1);
    Pixel expected = column[upper];
    if (y > 0 && y < scaled.height - 1) expected = mix(column[upper], column[upper + 1], y % 2 ? 64 : 192);
    EXPECT_EQ(std::count(scaled.Row(y), scaled.Row(y) + scaled.width, expected), scaled.width) << "row " << y;
  }
}

}  // namespace
