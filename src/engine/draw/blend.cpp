#include "engine/draw/blend.h"

#include <algorithm>
#include <cstring>

#include "engine/draw/pixel_loop.h"

namespace {

// A group of pixels at a time, in the compiler's portable vectors. For multiplying, a pixel's channels are spread over
// two vectors of 16-bit lanes: blue and red, and green and alpha. Factors run from 0 to 256.
constexpr int kLanes = 8;
using Group = uint32_t __attribute__((vector_size(32)));
using Wide = uint16_t __attribute__((vector_size(32)));
using Pairs = uint64_t __attribute__((vector_size(32)));
using Signed = int32_t __attribute__((vector_size(32)));
constexpr Group kLaneNumbers{0, 1, 2, 3, 4, 5, 6, 7};

Wide Even(Group pixels) { return Wide(pixels) & 255; }
Wide Odd(Group pixels) { return Wide(pixels) >> 8; }
Group Narrow(Wide even, Wide odd) { return Group(even >> 8 | (odd & 0xff00)); }
Wide ForBothChannels(Group factors) { return Wide(factors | factors << 16); }
Wide AsFactors(Wide bytes) { return bytes + (bytes >> 7); }

Group Over(Group source, Group target) {
  const Wide rest = ForBothChannels(256 - (source >> 24));
  return source + Narrow(Even(target) * rest, Odd(target) * rest);
}

/// Whether no lane of `values` has a bit set. The halves are joined first, in one vector step, so that only two
/// lanes are taken out of the vector instead of four.
bool AllZero(Group values) {
  using Half = uint64_t __attribute__((vector_size(16)));
  Half low, high;
  std::memcpy(&low, &values, sizeof low);
  std::memcpy(&high, reinterpret_cast<const char*>(&values) + sizeof low, sizeof high);
  const Half both = low | high;
  return (both[0] | both[1]) == 0;
}

bool AllOpaque(Group pixels) { return AllZero(~pixels & 0xff000000); }

/// `Over` what `below()` gives, which is only read where the source lets some of it show.
template <class Below>
Group OverWhatShows(Group source, Below below) {
  return AllOpaque(source) ? source : Over(source, below());
}

/// Multiplies pixels by a tint, each channel by its own.
class Tint {
 public:
  Tint() = default;
  explicit Tint(Pixel tint) : m_Even(AsFactors(Even(Group{} + tint))), m_Odd(AsFactors(Odd(Group{} + tint))) {}
  Group Of(Group pixels) const { return Narrow(Even(pixels) * m_Even, Odd(pixels) * m_Odd); }
  /// Below a full alpha, no pixel comes out opaque, and what is below always shows.
  bool MayLeaveOpaque() const { return m_Odd[1] == 256; }

 private:
  Wide m_Even, m_Odd;
};

Group Mix(Group from, Group to, Wide share) {
  const Wide rest = 256 - share;
  return Narrow(Even(from) * rest + Even(to) * share, Odd(from) * rest + Odd(to) * share);
}

/// Each lane's square of pixels, mixed across by `across` and then down by `down`: `Mix` of two rows each mixed by
/// `Mix`, to the same bits, but the rows mixed across are not narrowed to pixels only to be spread out again.
Group MixSquare(Group upperLeft, Group upperRight, Group lowerLeft, Group lowerRight, Wide across, Wide down) {
  const Wide rest = 256 - across;
  const auto mixAcross = [&](Wide left, Wide right) { return (left * rest + right * across) >> 8; };
  const Wide upperEven = mixAcross(Even(upperLeft), Even(upperRight)),
             upperOdd = mixAcross(Odd(upperLeft), Odd(upperRight));
  const Wide lowerEven = mixAcross(Even(lowerLeft), Even(lowerRight)),
             lowerOdd = mixAcross(Odd(lowerLeft), Odd(lowerRight));
  const Wide above = 256 - down;
  return Narrow(upperEven * above + lowerEven * down, upperOdd * above + lowerOdd * down);
}

template <class Value>
Value Load(const Pixel* from) {
  Value value;
  std::memcpy(&value, from, sizeof value);
  return value;
}

/// Copies fewer pixels than a group in pieces of fixed sizes, which cost far less than a copy of any size.
void CopyFew(Pixel* target, const Pixel* source, int count) {
  int at = 0;
  for (const int piece : {4, 2, 1}) {
    if (!(count & piece)) continue;
    std::memcpy(target + at, source + at, piece * sizeof(Pixel));
    at += piece;
  }
}

/// The first `count` pixels, fewer than a group, in the lanes of one. They are put in lane by lane: filled through
/// memory, the group could not be read back until the pieces had been written.
Group LoadFew(const Pixel* source, int count) {
  Group pixels{};
  switch (count) {
    case 7: pixels[6] = source[6]; [[fallthrough]];
    case 6: pixels[5] = source[5]; [[fallthrough]];
    case 5: pixels[4] = source[4]; [[fallthrough]];
    case 4: pixels[3] = source[3]; [[fallthrough]];
    case 3: pixels[2] = source[2]; [[fallthrough]];
    case 2: pixels[1] = source[1]; [[fallthrough]];
    default: pixels[0] = source[0];
  }
  return pixels;
}

/// Fills a row with what `compute(read, at)` gives for each group of pixels; `read(row)` is that group of any row.
template <class Compute>
void InGroups(Pixel* target, int count, Compute compute) {
  if (count < kLanes) {
    const auto read = [&](const Pixel* row) { return LoadFew(row, count); };
    if (count <= 0) return;
    const Group result = compute(read, 0);
    CopyFew(target, reinterpret_cast<const Pixel*>(&result), count);
    return;
  }
  const auto groupAt = [&](int at) { return compute([=](const Pixel* row) { return Load<Group>(row + at); }, at); };
  // The last group may overlap the one before it, so it is worked out before anything is written.
  const int lastAt = count - kLanes;
  const Group last = groupAt(lastAt);
  for (int at = 0; at < lastAt; at += kLanes) {
    const Group result = groupAt(at);
    std::memcpy(target + at, &result, sizeof result);
  }
  std::memcpy(target + lastAt, &last, sizeof last);
}

/// Of each lane, the pixel at `index` in `pixels` and its right neighbour.
struct PixelPairs {
  Group left, right;
};

PixelPairs PairsAt(const Pixel* pixels, Group index) {
  const auto pair = [&](int lane) { return Load<uint64_t>(pixels + index[lane]); };
  // Shuffled as floats, where taking two lanes of each of two vectors is one step, not three as for whole numbers.
  using Floats = float __attribute__((vector_size(32)));
  const auto first = Floats(Pairs{pair(0), pair(1), pair(4), pair(5)});
  const auto second = Floats(Pairs{pair(2), pair(3), pair(6), pair(7)});
  return {Group(__builtin_shufflevector(first, second, 0, 2, 8, 10, 4, 6, 12, 14)),
          Group(__builtin_shufflevector(first, second, 1, 3, 9, 11, 5, 7, 13, 15))};
}

/// Each lane's pixel of `pixels`, mixed with its right neighbour.
Group MixAcross(const Pixel* pixels, Group index, Wide share) {
  const auto [left, right] = PairsAt(pixels, index);
  return Mix(left, right, share);
}

/// Where each lane's pixel and its right neighbour lie among the 16 pixels of a row of `width` from `base` on, and
/// whether they lie on it at all (all ones or none), for the samples at `x` (16.16 fixed). It fails unless the lanes
/// lie within 16 pixels of one another, as when a picture is shrunk to no less than half: the pixels can then be
/// loaded at once and shuffled into the lanes, not gathered one by one. A place among the second 8 pixels has its sign
/// set too, which chooses between the two groups loaded without a comparison; a shuffle reads only the lowest bits.
struct NearLanes {
  int base;
  Group left, right, onLeft, onRight;
};

bool FindNear(int width, Group x, NearLanes& near) {
  constexpr int kNear = 2 * kLanes;
  // Left of the row the positions wrap round; as signed numbers they keep their order, and the lanes step evenly.
  const Signed column = Signed(x) >> 16;
  const int least = std::min(column[0], column[kLanes - 1]), most = std::max(column[0], column[kLanes - 1]);
  if (width < kNear) return false;
  near.base = std::min(std::max(least, 0), width - kNear);
  if (std::min(most + 1, width - 1) - near.base >= kNear) return false;
  const auto place = [&](Signed at) { return Group(at | (at >= kLanes) << 31); };
  near.left = place(column - near.base);
  near.right = place(column + 1 - near.base);
  near.onLeft = Group(Group(column) < static_cast<uint32_t>(width));
  near.onRight = Group(Group(column + 1) < static_cast<uint32_t>(width));
  return true;
}

Group MixNear(const Pixel* line, const NearLanes& near, Wide share) {
  const Group first = Load<Group>(line + near.base), second = Load<Group>(line + near.base + kLanes);
  // Two shuffles of one group each, and a choice between them by the sign, come out shorter than one shuffle of two
  // groups.
  const auto pick = [&](Group place) {
    return Signed(place) < 0 ? __builtin_shuffle(second, place) : __builtin_shuffle(first, place);
  };
  return Mix(pick(near.left) & near.onLeft, pick(near.right) & near.onRight, share);
}

/// Whether the first and the last of `count` samples from `x`, `y` on (16.16 fixed), at `stepX`, `stepY` apart, fall
/// on the bitmap with their right neighbours and the `beyond` rows below them. Positions left of or above the bitmap
/// wrap round beyond it, and the samples step evenly, so for samples that do not wrap round between them the ends
/// tell for all.
bool EndsLieOn(const Bitmap& source, uint32_t x, uint32_t y, uint32_t stepX, uint32_t stepY, int count, int beyond) {
  const uint32_t lastX = x + stepX * (count - 1), lastY = y + stepY * (count - 1);
  const auto on = [](uint32_t position, int size, int past) {
    return (position >> 16) + past < static_cast<uint32_t>(size);
  };
  return on(x, source.width, 1) && on(lastX, source.width, 1) && on(y, source.height, beyond) &&
         on(lastY, source.height, beyond);
}

/// How many rows and columns a group of samples may span, its pixels' right and lower neighbours included, to be
/// sampled by `SampleNear`.
constexpr int kNearRows = 4, kNearColumns = kLanes;

/// Whether `count` samples from `x`, `y` on (16.16 fixed), at `stepX`, `stepY` apart, all fall on the bitmap with
/// their neighbours and the rows that `SampleNear` loads, as a grown or slightly shrunk picture's samples mostly do
/// when it is turned, and each group's pixels lie within the rows and columns that it loads.
bool SamplesLieNear(const Bitmap& source, uint32_t x, uint32_t y, uint32_t stepX, uint32_t stepY, int count) {
  const auto within = [](uint32_t step, int pixels) {
    const uint32_t length = static_cast<int32_t>(step) < 0 ? -step : step;
    return uint64_t{length} * (kLanes - 1) < uint64_t{static_cast<uint32_t>(pixels)} << 16;
  };
  if (!within(stepX, kNearColumns - 2) || !within(stepY, kNearRows - 2) || source.width < kNearColumns) return false;
  return EndsLieOn(source, x, y, stepX, stepY, count, kNearRows - 1);
}

/// Whether `count` samples from `x`, `y` on (16.16 fixed), at `stepX`, `stepY` apart, all fall on the bitmap with
/// their right and lower neighbours, as those of a turned picture mostly do away from the edges of its box.
bool SamplesLieOn(const Bitmap& source, uint32_t x, uint32_t y, uint32_t stepX, uint32_t stepY, int count) {
  // The ends tell only while the samples between them cannot wrap round the whole of the fixed point.
  const auto shortOf = [&](uint32_t step) {
    const uint32_t length = static_cast<int32_t>(step) < 0 ? -step : step;
    return uint64_t{length} * static_cast<uint32_t>(count - 1) < uint64_t{1} << 31;
  };
  return shortOf(stepX) && shortOf(stepY) && EndsLieOn(source, x, y, stepX, stepY, count, 1);
}

/// The samples of a group that `SamplesLieNear` has found near, the first at `firstX`, `firstY` and the last at
/// `lastX`, `lastY`, each lane `alongX`, `alongY` on from the first: the rows of its pixels are each loaded at once,
/// and their pixels are shuffled into the lanes, not gathered one by one.
Group SampleNear(const Bitmap& source, uint32_t firstX, uint32_t firstY, uint32_t lastX, uint32_t lastY, Group alongX,
                 Group alongY) {
  const uint32_t left = std::min(firstX, lastX) >> 16, top = std::min(firstY, lastY) >> 16;
  const uint32_t base = std::min(left, static_cast<uint32_t>(source.width - kNearColumns));
  const Pixel* line = source.Row(static_cast<int>(top)) + base;
  Group lines[kNearRows];
  for (int row = 0; row < kNearRows; ++row) lines[row] = Load<Group>(line + row * source.width);
  // The positions from the first pixel loaded: their whole parts are the lanes' places among the pixels loaded, and
  // their fractions those of the samples.
  const Group x = (firstX - (base << 16)) + alongX, y = (firstY - (top << 16)) + alongY;
  const Group column = x >> 16;
  // A lane's row lies 0, 1 or 2 below the top; its two bits, each moved to the sign, choose by a blend of one step.
  const Signed inSecond = Signed(y << 15), inThird = Signed(y << 14);
  // Of each lane, the pixel in column `at` of the lane's row, or with `next` of the row below it.
  const auto pick = [&](Group at, int next) {
    const Group one = __builtin_shuffle(lines[next], at), two = __builtin_shuffle(lines[next + 1], at),
                three = __builtin_shuffle(lines[next + 2], at);
    return inThird < 0 ? three : inSecond < 0 ? two : one;
  };
  const Wide across = ForBothChannels(x >> 8 & 255), down = ForBothChannels(y >> 8 & 255);
  return MixSquare(pick(column, 0), pick(column + 1, 0), pick(column, 1), pick(column + 1, 1), across, down);
}

/// The samples of a group at `column`, `row` (whole pixels, in 16 bits, wrapping round left of and above the bitmap),
/// mixed by `across` and `down`, where some of their pixels may lie off a bitmap of at least 2 by 2 pixels, which
/// are transparent. Each lane's square of pixels is moved onto the bitmap, loaded as on it, and the pixels of it
/// that are not those wanted are cleared: along each axis a wanted pixel is one of the square's two, or off the
/// bitmap.
Group SampleAtEdges(const Bitmap& source, Group column, Group row, Wide across, Wide down) {
  const auto onto = [](Group at, int size) {
    const Signed place = Signed(at << 16) >> 16;
    return Group(place < 0 ? 0 : place > size - 2 ? size - 2 : place);
  };
  const Group left = onto(column, source.width), top = onto(row, source.height);
  const Group index = top * static_cast<uint32_t>(source.width) + left;
  const PixelPairs upper = PairsAt(source.pixels.data(), index),
                   lower = PairsAt(source.pixels.data() + source.width, index);
  // Of the square's two pixels along an axis, starting at `from`, the one at `at`, if either is.
  const auto pick = [](Group at, Group from, Group first, Group second) {
    return (first & Group(at == from)) | (second & Group(at == from + 1));
  };
  const auto sample = [&](Group x, Group y) {
    return pick(y, top, pick(x, left, upper.left, upper.right), pick(x, left, lower.left, lower.right));
  };
  const Group right = (column + 1) & 0xffff, below = (row + 1) & 0xffff;
  return MixSquare(sample(column, row), sample(right, row), sample(column, below), sample(right, below), across, down);
}

/// Transparent outside the bitmap.
Group PixelsAt(const Bitmap& source, Group column, Group row) {
  const Pixel* pixels = source.pixels.data();
  Group found;
  for (int lane = 0; lane < kLanes; ++lane) {
    const uint16_t x = column[lane], y = row[lane];
    found[lane] = x < source.width && y < source.height ? pixels[y * source.width + x] : 0;
  }
  return found;
}

/// Transparent outside the row.
Group PixelsAlong(const Pixel* line, uint32_t width, Group column) {
  Group found;
  for (int lane = 0; lane < kLanes; ++lane) {
    const uint16_t x = column[lane];
    found[lane] = x < width ? line[x] : 0;
  }
  return found;
}

/// Comparisons are written as differences, because the compiler splits those well on narrower processors too.
bool AllNegative(Group values) {
  constexpr uint64_t kSigns = 0x8000000080000000;
  const auto pairs = Pairs(values);
  return (pairs[0] & pairs[1] & pairs[2] & pairs[3] & kSigns) == kSigns;
}

/// Each lane's pixel of `line` at `x` (16.16 fixed), mixed with its right neighbour; transparent outside the row.
Group MixAlong(const Pixel* line, uint32_t width, Group x) {
  const Group column = x >> 16;
  const Wide across = ForBothChannels(x >> 8 & 255);
  if (NearLanes near; FindNear(static_cast<int>(width), x, near)) return MixNear(line, near, across);
  if (AllNegative(column + 1 - width)) return MixAcross(line, column, across);
  if (AllNegative(width - ((column + 1) & 0xffff))) return Group{};
  return Mix(PixelsAlong(line, width, column), PixelsAlong(line, width, column + 1), across);
}

/// Mixes each row down and puts what `put(mixed, below)` makes of it on the screen; `below()` reads the screen.
template <class Put>
void DownEach(const DownRow* rows, int lines, int count, Put put) {
  for (int line = 0; line < lines; ++line) {
    // Copied, as what is written to the screen might for all the compiler knows change the rows.
    Pixel* const target = rows[line].target;
    const Pixel *const upper = rows[line].upper, *const lower = rows[line].lower;
    const Wide down = ForBothChannels(Group{} + (rows[line].share & 255));
    InGroups(target, count,
             [=](auto read, int) { return put(Mix(read(upper), read(lower), down), [&] { return read(target); }); });
  }
}

}  // namespace

PIXEL_LOOP void BlendRow(Pixel* target, const Pixel* source, int count, Pixel tint) {
  if (tint == kUntinted) {
    InGroups(target, count, [=](auto read, int) { return OverWhatShows(read(source), [&] { return read(target); }); });
    return;
  }
  const Tint by(tint);
  if (!by.MayLeaveOpaque()) {
    InGroups(target, count, [&](auto read, int) { return Over(by.Of(read(source)), read(target)); });
    return;
  }
  InGroups(target, count,
           [&](auto read, int) { return OverWhatShows(by.Of(read(source)), [&] { return read(target); }); });
}

namespace {

void AskFor(const Pixel* row, int count) {
  constexpr int kPixelsPerLine = 64 / sizeof(Pixel);
  for (int at = 0; at < count; at += kPixelsPerLine) __builtin_prefetch(row + at);
  __builtin_prefetch(row + count - 1);
}

}  // namespace

PIXEL_LOOP void BlendRows(Pixel* target, ptrdiff_t targetStride, const Pixel* source, ptrdiff_t sourceStride, int lines,
                          int count, Pixel tint, int ahead) {
  if (count <= 0) return;
  const auto rows = [&](auto blend) {
    for (int line = 0; line < std::min(ahead, lines); ++line) AskFor(source + line * sourceStride, count);
    for (int line = 0; line < lines; ++line) {
      if (line + ahead < lines) AskFor(source + (line + ahead) * sourceStride, count);
      // Copied, as what is written to the screen might for all the compiler knows change them.
      Pixel* const to = target + line * targetStride;
      const Pixel* const from = source + line * sourceStride;
      InGroups(to, count, [=](auto read, int) { return blend(read(from), [&] { return read(to); }); });
    }
  };
  if (tint == kUntinted) {
    rows([](Group pixels, auto below) { return OverWhatShows(pixels, below); });
    return;
  }
  const Tint by(tint);
  if (!by.MayLeaveOpaque()) {
    rows([&](Group pixels, auto below) { return Over(by.Of(pixels), below()); });
    return;
  }
  rows([&](Group pixels, auto below) { return OverWhatShows(by.Of(pixels), below); });
}

PIXEL_LOOP void BlendOpaqueRow(Pixel* target, const Pixel* source, int count, Pixel tint) {
  BlendOpaqueRowOnto(target, target, source, count, tint);
}

PIXEL_LOOP void BlendOpaqueRowOnto(Pixel* target, const Pixel* below, const Pixel* source, int count, Pixel tint) {
  // Every pixel's alpha is the tint's, so all of them leave the same share of what is below.
  const Tint by(tint);
  const Wide rest = ForBothChannels(256 - (by.Of(Group{} + 0xff000000) >> 24));
  InGroups(target, count, [&](auto read, int) {
    const Group under = read(below);
    return by.Of(read(source)) + Narrow(Even(under) * rest, Odd(under) * rest);
  });
}

namespace {

/// Blends the rows of `kCount` layers over one another, as `BlendLayersRows` does. Each layer's pixels are read by an
/// instruction of their own, so that the processor sees each stamp's rows as a stream of its own and fetches them
/// ahead.
template <int kCount>
class FewLayers {
 public:
  explicit FewLayers(const RowLayer* layers) {
    for (int layer = 0; layer < kCount; ++layer) {
      const Tint by(layers[layer].tint);
      // An opaque pixel leaves the share of what is below that its tint leaves, as in `BlendOpaqueRow`; through
      // `Over` it would leave the same.
      m_Each[layer] = {by, ForBothChannels(256 - (by.Of(Group{} + 0xff000000) >> 24)), layers[layer].opaque,
                       layers[layer].source, layers[layer].stride};
    }
  }

  /// Row `line` of the layers over `below`, into `target`.
  void Row(Pixel* target, const Pixel* below, ptrdiff_t line, int count) const {
    const Pixel* sources[kCount];
    for (int layer = 0; layer < kCount; ++layer) sources[layer] = m_Each[layer].source + line * m_Each[layer].stride;
    InGroups(target, count, [&](auto read, int) {
      Group pixels = read(below);
#pragma GCC unroll 8
      for (int layer = 0; layer < kCount; ++layer) {
        const Each& each = m_Each[layer];
        const Group source = each.by.Of(read(sources[layer]));
        pixels =
            each.opaque ? source + Narrow(Even(pixels) * each.rest, Odd(pixels) * each.rest) : Over(source, pixels);
      }
      return pixels;
    });
  }

 private:
  struct Each {
    Tint by;
    Wide rest;
    bool opaque;
    const Pixel* source;
    ptrdiff_t stride;
  };
  Each m_Each[kCount];
};

template <int kCount>
void BlendFewLayers(Pixel* target, ptrdiff_t targetStride, const Pixel* below, ptrdiff_t belowStride,
                    const RowLayer* layers, int lines, int count, int ahead) {
  const FewLayers<kCount> few(layers);
  const auto askFor = [&](ptrdiff_t line) {
    for (int layer = 0; layer < kCount; ++layer) {
      if (layers[layer].stride != 0) AskFor(layers[layer].source + line * layers[layer].stride, count);
    }
    if (belowStride != 0 && below != target) AskFor(below + line * belowStride, count);
  };
  for (int line = 0; line < std::min(ahead, lines); ++line) askFor(line);
  for (int line = 0; line < lines; ++line) {
    if (line + ahead < lines) askFor(line + ahead);
    few.Row(target + line * targetStride, below + line * belowStride, line, count);
  }
}

}  // namespace

PIXEL_LOOP void BlendLayersRows(Pixel* target, ptrdiff_t targetStride, const Pixel* below, ptrdiff_t belowStride,
                                const RowLayer* layers, int layerCount, int lines, int count, int ahead) {
  if (count <= 0) return;
  // Longer runs are blended a few layers at a time, each few over what the last left.
  constexpr int kMostAtOnce = 4;
  for (int done = 0; done < layerCount; done += kMostAtOnce, below = target, belowStride = targetStride) {
    const RowLayer* few = layers + done;
    const auto blend = [&](auto blendFew) {
      blendFew(target, targetStride, below, belowStride, few, lines, count, ahead);
    };
    switch (std::min(layerCount - done, kMostAtOnce)) {
      case 1: blend(BlendFewLayers<1>); break;
      case 2: blend(BlendFewLayers<2>); break;
      case 3: blend(BlendFewLayers<3>); break;
      default: blend(BlendFewLayers<4>); break;
    }
  }
}

void BlendDown(Pixel* target, const Pixel* upper, const Pixel* lower, int count, uint32_t share, Pixel tint) {
  const DownRow row{target, upper, lower, share};
  BlendDownRows(&row, 1, count, tint);
}

PIXEL_LOOP void BlendDownRows(const DownRow* rows, int lines, int count, Pixel tint) {
  if (tint == kUntinted) {
    DownEach(rows, lines, count, [](Group mixed, auto below) { return OverWhatShows(mixed, below); });
    return;
  }
  const Tint by(tint);
  if (!by.MayLeaveOpaque()) {
    DownEach(rows, lines, count, [&](Group mixed, auto below) { return Over(by.Of(mixed), below()); });
    return;
  }
  DownEach(rows, lines, count, [&](Group mixed, auto below) { return OverWhatShows(by.Of(mixed), below); });
}

PIXEL_LOOP void BlendColor(Pixel* target, Pixel color, int count) {
  // An opaque colour leaves nothing of what was there.
  if (color >> 24 == 255) {
    std::fill_n(target, std::max(count, 0), color);
    return;
  }
  InGroups(target, count, [=](auto read, int) { return Over(Group{} + color, read(target)); });
}

/// `SampleRow` for samples that `SamplesLieNear` has found near, each group loaded by `SampleNear`. It is a loop of its
/// own, so that the general one is compiled as it would be without it.
__attribute__((noinline)) PIXEL_LOOP void SampleRowNear(Pixel* samples, int count, const Bitmap& source, uint32_t fromX,
                                                        uint32_t fromY, uint32_t stepX, uint32_t stepY) {
  const Group alongX = kLaneNumbers * stepX, alongY = kLaneNumbers * stepY;
  const uint32_t toLastX = (kLanes - 1) * stepX, toLastY = (kLanes - 1) * stepY;
  InGroups(samples, count, [&](auto, uint32_t at) {
    const uint32_t groupX = fromX + at * stepX, groupY = fromY + at * stepY;
    return SampleNear(source, groupX, groupY, groupX + toLastX, groupY + toLastY, alongX, alongY);
  });
}

/// `SampleRow` for samples that `SamplesLieOn` has found on the bitmap, each lane's two pairs of pixels gathered one
/// by one. It is a loop of its own, as it asks nothing of each group.
__attribute__((noinline)) PIXEL_LOOP void SampleRowOn(Pixel* samples, int count, const Bitmap& source, uint32_t fromX,
                                                      uint32_t fromY, uint32_t stepX, uint32_t stepY) {
  const Group firstX = fromX + kLaneNumbers * stepX, firstY = fromY + kLaneNumbers * stepY;
  const uint32_t width = source.width;
  const Pixel* pixels = source.pixels.data();
  InGroups(samples, count, [&](auto, uint32_t at) {
    const Group x = firstX + at * stepX, y = firstY + at * stepY;
    const Wide across = ForBothChannels(x >> 8 & 255), down = ForBothChannels(y >> 8 & 255);
    const Group index = (y >> 16) * width + (x >> 16);
    const PixelPairs upper = PairsAt(pixels, index), lower = PairsAt(pixels + width, index);
    return MixSquare(upper.left, upper.right, lower.left, lower.right, across, down);
  });
}

PIXEL_LOOP void SampleRow(Pixel* samples, int count, const Bitmap& source, Vec2 start, Vec2 step, int first) {
  const auto fixed = ToFixed;
  const uint32_t stepX = fixed(step.x), stepY = fixed(step.y), width = source.width, height = source.height;
  const Group lanes = kLaneNumbers + static_cast<uint32_t>(first);
  const Group firstX = fixed(start.x - 0.5f) + lanes * stepX;
  const Group firstY = fixed(start.y - 0.5f) + lanes * stepY;
  const Pixel* pixels = source.pixels.data();

  if (SamplesLieNear(source, firstX[0], firstY[0], stepX, stepY, std::max(count, kLanes))) {
    return SampleRowNear(samples, count, source, firstX[0], firstY[0], stepX, stepY);
  }
  if (SamplesLieOn(source, firstX[0], firstY[0], stepX, stepY, std::max(count, kLanes))) {
    return SampleRowOn(samples, count, source, firstX[0], firstY[0], stepX, stepY);
  }
  InGroups(samples, count, [&](auto, uint32_t at) {
    const Group x = firstX + at * stepX, y = firstY + at * stepY;
    const Group column = x >> 16, row = y >> 16;
    const Wide across = ForBothChannels(x >> 8 & 255), down = ForBothChannels(y >> 8 & 255);
    if (AllNegative((column + 1 - width) & (row + 1 - height))) {
      const Group index = row * width + column;
      const PixelPairs upper = PairsAt(pixels, index), lower = PairsAt(pixels + width, index);
      return MixSquare(upper.left, upper.right, lower.left, lower.right, across, down);
    }
    // The corners of a turned picture's box are empty.
    if (AllNegative((width - ((column + 1) & 0xffff)) | (height - ((row + 1) & 0xffff)))) return Group{};
    if (width >= 2 && height >= 2) return SampleAtEdges(source, column, row, across, down);
    return MixSquare(PixelsAt(source, column, row), PixelsAt(source, column + 1, row),
                     PixelsAt(source, column, row + 1), PixelsAt(source, column + 1, row + 1), across, down);
  });
}

void SampleAcross(Pixel* mixed, int count, const Bitmap& source, uint32_t row, float startX, float stepX, int first) {
  constexpr int kMostPlanned = AcrossPlan::kMostGroups * kLanes;
  AcrossPlan plan;
  for (int done = 0; done < count; done += kMostPlanned) {
    PlanAcross(plan, std::min(count - done, kMostPlanned), source.width, startX, stepX, first + done);
    SampleAcross(mixed + done, plan, 0, AcrossPlan::kMostGroups, source, row);
  }
}

PIXEL_LOOP void PlanAcross(AcrossPlan& plan, int count, int width, float startX, float stepX, int first) {
  const uint32_t step = ToFixed(stepX);
  const Group firstX = ToFixed(startX - 0.5f) + (kLaneNumbers + static_cast<uint32_t>(first)) * step;
  plan.count = std::min(count, AcrossPlan::kMostGroups * kLanes);
  plan.near = true;
  for (int group = 0; group * kLanes < plan.count; ++group) {
    AcrossPlan::Lanes& lanes = plan.groups[group];
    const Group x = firstX + static_cast<uint32_t>(group * kLanes) * step;
    const Wide share = ForBothChannels(x >> 8 & 255);
    std::memcpy(lanes.x, &x, sizeof x);
    std::memcpy(lanes.share, &share, sizeof share);
    NearLanes near;
    lanes.base = FindNear(width, x, near) ? near.base : -1;
    plan.near &= lanes.base >= 0;
    if (lanes.base < 0) continue;
    for (const auto& [to, from] : {std::pair{lanes.left, &near.left},
                                   {lanes.right, &near.right},
                                   {lanes.onLeft, &near.onLeft},
                                   {lanes.onRight, &near.onRight}}) {
      std::memcpy(to, from, sizeof *from);
    }
  }
}

namespace {

void MixRowAcross(Pixel* mixed, const AcrossPlan& plan, int fromGroup, int toGroup, const Bitmap& source,
                  uint32_t row) {
  const int count = std::min(toGroup * kLanes, plan.count) - fromGroup * kLanes;
  if (static_cast<uint16_t>(row >> 16) >= source.height) {
    std::fill_n(mixed, std::max(count, 0), 0);
    return;
  }
  const Pixel* line = source.Row(static_cast<uint16_t>(row >> 16));
  const auto nearGroup = [&](const AcrossPlan::Lanes& lanes) {
    const NearLanes near{lanes.base, Load<Group>(lanes.left), Load<Group>(lanes.right), Load<Group>(lanes.onLeft),
                         Load<Group>(lanes.onRight)};
    return MixNear(line, near, Load<Wide>(reinterpret_cast<const Pixel*>(lanes.share)));
  };
  const auto anyGroup = [&](const AcrossPlan::Lanes& lanes) {
    return lanes.base < 0 ? MixAlong(line, source.width, Load<Group>(lanes.x)) : nearGroup(lanes);
  };
  // Whole groups first, and a short one last, so that the loop need not ask which it is.
  const auto fill = [&](auto mixGroup) {
    int group = fromGroup, at = 0;
    for (; count - at >= kLanes; ++group, at += kLanes) {
      const Group result = mixGroup(plan.groups[group]);
      std::memcpy(mixed + at, &result, sizeof result);
    }
    if (at < count) {
      const Group result = mixGroup(plan.groups[group]);
      CopyFew(mixed + at, reinterpret_cast<const Pixel*>(&result), count - at);
    }
  };
  // Nor, as where a picture is shrunk to no less than half, whether each group is near.
  if (plan.near) {
    fill(nearGroup);
  } else {
    fill(anyGroup);
  }
}

}  // namespace

PIXEL_LOOP void SampleAcross(Pixel* mixed, const AcrossPlan& plan, int fromGroup, int toGroup, const Bitmap& source,
                             uint32_t row) {
  MixRowAcross(mixed, plan, fromGroup, toGroup, source, row);
}

PIXEL_LOOP void SampleAcrossRows(const AcrossRow* rows, int count, const AcrossPlan& plan, const Bitmap& source,
                                 int left, int right, int ahead) {
  const auto askFor = [&](int at) {
    const uint16_t line = rows[at].row >> 16;
    if (line < source.height && right > left) AskFor(source.Row(line) + left, right - left);
  };
  for (int at = 0; at < std::min(ahead, count); ++at) askFor(at);
  for (int at = 0; at < count; ++at) {
    if (at + ahead < count) askFor(at + ahead);
    MixRowAcross(rows[at].mixed, plan, 0, AcrossPlan::kMostGroups, source, rows[at].row);
  }
}
