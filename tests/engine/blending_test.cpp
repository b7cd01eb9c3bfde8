#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/draw/blend.h"
#include "engine/draw/canvas.h"

namespace {

constexpr Pixel kSentinel = 0x5a5a5a5a;

/// The pixel of `source`, multiplied by `tint`, over `target`, worked out one channel at a time. A factor runs from
/// 0 to 256, a byte b giving b + b / 128; the channels are added as one number, as the loops add them.
Pixel Expected(Pixel target, Pixel source, Pixel tint) {
  const auto channel = [](Pixel pixel, int shift) { return pixel >> shift & 255; };
  Pixel tinted = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const Pixel factor = channel(tint, shift) + (channel(tint, shift) >> 7);
    tinted |= (channel(source, shift) * factor >> 8) << shift;
  }
  const Pixel rest = 256 - (tinted >> 24);
  Pixel below = 0;
  for (int shift = 0; shift < 32; shift += 8) below |= (channel(target, shift) * rest >> 8) << shift;
  return tinted + below;
}

std::vector<Pixel> Noise(size_t count, Pixel seed, Pixel alwaysSet = 0) {
  std::vector<Pixel> pixels(count);
  for (Pixel& pixel : pixels) pixel = (seed *= 0x9e3779b1) | alwaysSet;
  return pixels;
}

/// Pixels whose channels do not exceed their alpha, as pictures hold them, with a share of clear and opaque ones.
std::vector<Pixel> Premultiplied(size_t count, Pixel seed) {
  std::vector<Pixel> pixels = Noise(count, seed);
  for (size_t i = 0; i < count; ++i) {
    const Pixel alpha = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : pixels[i] >> 24;
    Pixel pixel = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) pixel |= (pixels[i] >> shift & 255) * alpha / 255 << shift;
    pixels[i] = pixel;
  }
  return pixels;
}

// Grey and coloured tints, faint, half and full alpha, wholly clear, and none.
constexpr Pixel kTints[] = {kUntinted, 0x66666666, 0x661f1139, 0x01010101, 0x80808080, 0xffb8b0d8, 0xff808080, 0};

// Rows shorter than a group of pixels, of one group, around two, and longer.
constexpr int kCounts[] = {1, 3, 7, 8, 9, 15, 16, 17, 45};

/// Runs `blend` on a row of `count` pixels over `below`, and checks each against `expected(i)`, and that it writes
/// nothing beyond the row.
template <class Blend, class Expect>
void CheckRow(const std::vector<Pixel>& below, int count, Blend blend, Expect expected, const std::string& what) {
  std::vector<Pixel> row(below.begin(), below.begin() + count);
  row.push_back(kSentinel);
  blend(row.data());
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(row[i], expected(i)) << what << ": pixel " << i << " of " << count;
  }
  ASSERT_EQ(row[count], kSentinel) << what << ": wrote past " << count;
}

// However a row is blended, through its general loop, the one for opaque pixels or that for rows mixed down, every
// pixel is what the plain formula gives, for any tint and any length of row.
TEST(Blending, EveryWayOfBlendingARowGivesThePlainFormula) {
  constexpr size_t kMost = 64;
  const std::vector<Pixel> below = Noise(kMost, 3), picture = Premultiplied(kMost, 5),
                           opaque = Noise(kMost, 7, 255u << 24);
  // Channels beyond their alpha, which no picture should hold, still come out as the formula says.
  const std::vector<Pixel> unruly = Noise(kMost, 11);
  for (const Pixel tint : kTints) {
    for (const int count : kCounts) {
      const std::string what = fmt::format("tint {:08x}", tint);
      for (const auto* source : {&picture, &opaque, &unruly}) {
        CheckRow(
            below, count, [&](Pixel* row) { BlendRow(row, source->data(), count, tint); },
            [&](int i) { return Expected(below[i], (*source)[i], tint); }, what + ", any source");
        // Mixed down with no share of the lower row, a sample is the upper row's pixel.
        CheckRow(
            below, count, [&](Pixel* row) { BlendDown(row, source->data(), below.data(), count, 0, tint); },
            [&](int i) { return Expected(below[i], (*source)[i], tint); }, what + ", mixed down");
      }
      CheckRow(
          below, count, [&](Pixel* row) { BlendOpaqueRow(row, opaque.data(), count, tint); },
          [&](int i) { return Expected(below[i], opaque[i], tint); }, what + ", opaque source");
      // Rows of a picture over rows of the screen, each as its own `BlendRow` would give it.
      constexpr int kLines = 5, kScreenStride = 70, kSourceStride = 64;
      std::vector<Pixel> screen = Noise(kLines * kScreenStride, 59);
      const std::vector<Pixel> before = screen, rows = Premultiplied(kLines * kSourceStride, 61);
      BlendRows(screen.data(), kScreenStride, rows.data(), kSourceStride, kLines, count, tint, 2);
      for (int line = 0; line < kLines; ++line) {
        for (int i = 0; i < kScreenStride; ++i) {
          const Pixel under = before[line * kScreenStride + i];
          ASSERT_EQ(screen[line * kScreenStride + i],
                    i < count ? Expected(under, rows[line * kSourceStride + i], tint) : under)
              << what << ", rows: row " << line << ", pixel " << i << " of " << count;
        }
      }
      // Onto other pixels than the row's own, which are only written.
      CheckRow(
          picture, count, [&](Pixel* row) { BlendOpaqueRowOnto(row, below.data(), opaque.data(), count, tint); },
          [&](int i) { return Expected(below[i], opaque[i], tint); }, what + ", opaque source onto another row");
    }
  }
}

// A picture opaque but for its edges, as a panel with round corners, is drawn in pieces: its opaque run in each row is
// copied, or blended at the one share of what is below that its tint leaves. On the canvas, with the run cut by the
// edges of the screen's tiles and of the layer, every pixel must still be what the plain formula gives.
TEST(Blending, APanelOnTheCanvasIsWhatThePlainFormulaGives) {
  constexpr int kWidth = 300, kHeight = 80;
  Bitmap panel(190, 60);
  const std::vector<Pixel> colours = Noise(panel.pixels.size(), 13, 255u << 24);
  const std::vector<Pixel> edges = Premultiplied(panel.pixels.size(), 17);
  for (int y = 0; y < panel.height; ++y) {
    // The opaque run of each row is from 0 to 150 pixels long and begins anywhere up to 30.
    const int from = y % 31, to = std::min(from + (y * 37) % 151, panel.width);
    for (int x = 0; x < panel.width; ++x) {
      const size_t at = static_cast<size_t>(y) * panel.width + x;
      panel.Row(y)[x] = x >= from && x < to ? colours[at] : edges[at];
    }
  }
  const std::vector<Pixel> below = Noise(static_cast<size_t>(kWidth) * kHeight, 19, 255u << 24);
  StampCache stamps;
  const Stamp& ground = stamps.Get(1, [&] {
    Bitmap bitmap(kWidth, kHeight);
    std::ranges::copy(below, bitmap.pixels.begin());
    return bitmap;
  });
  const Stamp& stamp = stamps.Get(2, [&] { return panel; });
  ASSERT_FALSE(stamp.opaque);
  // Moved by whole pixels, the panel's rows fall across a tile's edge at 128, and those of the screen's edges.
  const struct {
    Vec2 at;
    PixelRect bounds;
  } places[] = {{{100, 10}, {100, 10, 290, 70}}, {{-20, -5}, {0, 0, 170, 55}}, {{150, 30}, {160, 30, 300, 80}}};
  for (const Pixel tint : kTints) {
    for (const auto& [at, bounds] : places) {
      const Affine toStamp{.origin = -at};
      Canvas canvas;
      canvas.Show({{&ground, kUntinted, {0, 0, kWidth, kHeight}, {}}, {&stamp, tint, bounds, toStamp}}, kWidth,
                  kHeight);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const Pixel under = below[static_cast<size_t>(y) * kWidth + x];
          const bool covered = x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom;
          const Pixel wanted = covered ? Expected(under, panel.Row(y - at.y)[static_cast<int>(x - at.x)], tint) : under;
          ASSERT_EQ(canvas.Pixels().Row(y)[x], wanted) << fmt::format("tint {:08x} at {}, {}", tint, x, y);
        }
      }
    }
  }
}

// A screen that fades in puts an opaque backdrop, at a share that grows from frame to frame, over the screen below,
// which is kept, or over the plain colour at the bottom. The backdrop is then drawn over those in the same pass.
// Whether it covers whole tiles or not, every pixel of every frame must be what the plain formula gives.
TEST(Blending, AScreenFadingInIsWhatThePlainFormulaGives) {
  constexpr int kWidth = 300, kHeight = 80;
  constexpr Pixel kColour = 0xff2a4060;
  const auto stampOf = [](const std::vector<Pixel>& pixels) {
    Bitmap bitmap(kWidth, kHeight);
    std::ranges::copy(pixels, bitmap.pixels.begin());
    return bitmap;
  };
  const std::vector<Pixel> ground = Premultiplied(kWidth * kHeight, 23), panel = Premultiplied(kWidth * kHeight, 29),
                           backdrop = Noise(kWidth * kHeight, 31, 255u << 24);
  StampCache stamps;
  const Stamp& groundStamp = stamps.Get(1, [&] { return stampOf(ground); });
  const Stamp& panelStamp = stamps.Get(2, [&] { return stampOf(panel); });
  const Stamp& backdropStamp = stamps.Get(3, [&] { return stampOf(backdrop); });
  ASSERT_TRUE(backdropStamp.opaque);
  const Layer colour{.tint = kColour, .bounds = {0, 0, kWidth, kHeight}};
  // Moved by whole pixels, a backdrop that leaves out the screen's edges covers some tiles but not others.
  const struct {
    bool screenBelow;
    Vec2 at;
    PixelRect bounds;
  } cases[] = {{true, {0, 0}, {0, 0, kWidth, kHeight}},
               {false, {0, 0}, {0, 0, kWidth, kHeight}},
               {true, {10, 5}, {10, 5, kWidth, kHeight}},
               {false, {-3, 0}, {0, 0, kWidth - 3, kHeight}}};
  for (const auto& [screenBelow, at, bounds] : cases) {
    Canvas canvas;
    // The first frames leave it clear; then it fades in, and what is below stays as it was.
    for (const int alpha : {0, 0, 0x10, 0x66, 0x80, 0xc0, 0xfe}) {
      const Pixel tint = static_cast<Pixel>(alpha) * 0x01010101;
      std::vector<Layer> layers{colour};
      if (screenBelow) {
        layers.push_back({&groundStamp, kUntinted, {0, 0, kWidth, kHeight}, {}});
        layers.push_back({&panelStamp, kUntinted, {0, 0, kWidth, kHeight}, {}});
      }
      layers.push_back({&backdropStamp, tint, bounds, Affine{.origin = -at}});
      canvas.Show(layers, kWidth, kHeight);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const size_t i = static_cast<size_t>(y) * kWidth + x;
          const Pixel under =
              screenBelow ? Expected(Expected(kColour, ground[i], kUntinted), panel[i], kUntinted) : kColour;
          const bool covered = x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom;
          const size_t from = static_cast<size_t>(y - at.y) * kWidth + static_cast<size_t>(x - at.x);
          const Pixel wanted = covered ? Expected(under, backdrop[from], tint) : under;
          ASSERT_EQ(canvas.Pixels().Row(y)[x], wanted)
              << fmt::format("{} below, alpha {:02x}, at {}, {}", screenBelow ? "a screen" : "a colour", alpha, x, y);
        }
      }
    }
  }
}

// Screens that fade into one another lay many layers over whole tiles, each at its own share, and those are drawn
// together, each pixel read and written once for all of them. Whatever the layers (opaque, with clear and solid parts,
// plain colours), their tints, how many lie in a row, where their edges cut the tiles, and whether the lowest are kept
// from the frame before, every pixel must be what the plain formula gives, one layer after another.
TEST(Blending, LayersOverWholeTilesAreWhatThePlainFormulaGivesOneAfterAnother) {
  constexpr int kWidth = 300, kHeight = 80;
  const auto stampOf = [](const std::vector<Pixel>& pixels) {
    Bitmap bitmap(kWidth, kHeight);
    std::ranges::copy(pixels, bitmap.pixels.begin());
    return bitmap;
  };
  // A picture with clear and unruly parts, one opaque but for a margin, and an opaque one.
  std::vector<Pixel> framed = Noise(kWidth * kHeight, 41, 255u << 24);
  const std::vector<Pixel> edges = Premultiplied(kWidth * kHeight, 43);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (x < 20 || x >= 280 || y < 3) framed[static_cast<size_t>(y) * kWidth + x] = edges[y * kWidth + x];
    }
  }
  const std::vector<Pixel> pictures[] = {Premultiplied(kWidth * kHeight, 37), framed,
                                         Noise(kWidth * kHeight, 47, 255u << 24), Noise(kWidth * kHeight, 53)};
  StampCache stamps;
  std::vector<const Stamp*> each;
  for (const auto& pixels : pictures) each.push_back(&stamps.Get(each.size() + 1, [&] { return stampOf(pixels); }));
  ASSERT_TRUE(each[2]->opaque);
  ASSERT_FALSE(each[1]->opaque);
  // Of each layer: its stamp (or none, for a plain colour) and where it lies.
  struct Part {
    int stamp;
    Vec2 at;
    PixelRect bounds;
  };
  const PixelRect whole{0, 0, kWidth, kHeight};
  const std::vector<std::vector<Part>> cases = {
      // Two screens, each a backdrop and a panel, the one fading out and the other in.
      {{2, {0, 0}, whole}, {1, {0, 0}, whole}, {2, {0, 0}, whole}, {1, {0, 0}, whole}},
      // A plain dim between them, moved pictures, and a layer that leaves out a tile's edge or the screen's.
      {{0, {}, whole},
       {2, {-4, -1}, {0, 0, kWidth - 4, kHeight - 1}},
       {-1, {}, whole},
       {0, {0, 0}, {0, 0, 200, 70}},
       {3, {10, 0}, {10, 0, kWidth, kHeight}}},
      // More layers in a row than are blended at once, and than a run holds.
      std::vector<Part>(7, {1, {0, 0}, whole}),
      std::vector<Part>(19, {3, {0, 0}, whole}),
  };
  for (const auto& parts : cases) {
    Canvas canvas;
    // The first frames leave the lowest as they were, so that those are kept, and the others change.
    for (const int frame : {0, 1, 2, 3}) {
      std::vector<Layer> layers;
      std::vector<Pixel> tints;
      for (size_t i = 0; i < parts.size(); ++i) {
        const Pixel tint = i < 2 && frame < 3 ? kTints[i] : kTints[(i + frame) % std::size(kTints)];
        tints.push_back(tint);
        const Part& part = parts[i];
        if (part.stamp < 0) {
          layers.push_back({.tint = 0x80201008 + static_cast<Pixel>(frame), .bounds = part.bounds});
          tints.back() = layers.back().tint;
        } else {
          layers.push_back({each[part.stamp], tint, part.bounds, Affine{.origin = -part.at}});
        }
      }
      canvas.Show(layers, kWidth, kHeight);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          Pixel wanted = 0xff140a2b;
          for (size_t i = 0; i < parts.size(); ++i) {
            const PixelRect& b = parts[i].bounds;
            if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) continue;
            if (parts[i].stamp < 0) {
              wanted = Expected(wanted, tints[i], kUntinted);
              continue;
            }
            const size_t from =
                static_cast<size_t>(y - parts[i].at.y) * kWidth + static_cast<size_t>(x - parts[i].at.x);
            wanted = Expected(wanted, pictures[parts[i].stamp][from], tints[i]);
          }
          ASSERT_EQ(canvas.Pixels().Row(y)[x], wanted)
              << fmt::format("{} layers, frame {}, at {}, {}", parts.size(), frame, x, y);
        }
      }
    }
  }
}

// Fades follow one another within a few frames, and what is kept below them is held between them, to be let go only
// once the screen has stayed settled for a while. A fade that comes back after a pause draws from what was kept then,
// and must still give what the plain formula gives.
TEST(Blending, WhatIsKeptBelowAFadeIsHeldBetweenFadesAndLetGoOnceSettled) {
  // Large enough that the kept copy has a mapping of its own, which shows in what those hold in use.
  constexpr int kWidth = 384, kHeight = 256;
  static_assert(size_t{kWidth} * kHeight * sizeof(Pixel) >= PixelMemory::kLargeBytes);
  const auto stampOf = [](const std::vector<Pixel>& pixels) {
    Bitmap bitmap(kWidth, kHeight);
    std::ranges::copy(pixels, bitmap.pixels.begin());
    return bitmap;
  };
  const std::vector<Pixel> ground = Premultiplied(kWidth * kHeight, 59), panel = Premultiplied(kWidth * kHeight, 61);
  StampCache stamps;
  const Stamp& groundStamp = stamps.Get(1, [&] { return stampOf(ground); });
  const Stamp& panelStamp = stamps.Get(2, [&] { return stampOf(panel); });
  const PixelRect whole{0, 0, kWidth, kHeight};
  const auto layersAt = [&](Pixel dim) {
    return std::vector<Layer>{
        {&groundStamp, kUntinted, whole, {}}, {&panelStamp, kUntinted, whole, {}}, {.tint = dim, .bounds = whole}};
  };
  const auto check = [&](const Canvas& canvas, Pixel dim, const std::string& when) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const size_t i = static_cast<size_t>(y) * kWidth + x;
        const Pixel wanted =
            Expected(Expected(Expected(0xff140a2b, ground[i], kUntinted), panel[i], kUntinted), dim, kUntinted);
        ASSERT_EQ(canvas.Pixels().Row(y)[x], wanted) << when << " at " << x << ", " << y;
      }
    }
  };
  // Under the address sanitizer pictures stay in its heap, and what they hold in use does not show: only the pixels
  // are checked there.
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool kMapped = false;
#else
  constexpr bool kMapped = true;
#endif
  const auto inUse = [] { return PixelMemory::MappedBytes() - PixelMemory::SpareBytes(); };
  Canvas canvas;
  for (const Pixel dim : {0x10000000u, 0x20000000u, 0x30000000u}) canvas.Show(layersAt(dim), kWidth, kHeight);
  const size_t held = inUse();
  // A pause shorter than the hold, then the dim fades on.
  for (int frame = 0; frame < Canvas::kFramesKept; ++frame) canvas.Show(layersAt(0x30000000), kWidth, kHeight);
  if (kMapped) {
    EXPECT_EQ(inUse(), held) << "let go within the pause";
  }
  for (const Pixel dim : {0x40000000u, 0x50000000u}) {
    canvas.Show(layersAt(dim), kWidth, kHeight);
    check(canvas, dim, "after a pause");
  }
  // Settled for longer, it is let go.
  for (int frame = 0; frame <= Canvas::kFramesKept; ++frame) canvas.Show(layersAt(0x50000000), kWidth, kHeight);
  if (kMapped) {
    EXPECT_LT(inUse(), held) << "still held once settled";
  }
  canvas.Show(layersAt(0x60000000), kWidth, kHeight);
  check(canvas, 0x60000000, "after it was let go");
}

}  // namespace
