#include "engine/draw/blend.h"

#include <algorithm>
#include <cstring>

// Each loop is compiled a second time for processors with wider vectors, and picked when the program starts.
#ifdef __x86_64__
#define PIXEL_LOOP __attribute__((flatten, target_clones("avx2", "default")))
#else
#define PIXEL_LOOP __attribute__((flatten))
#endif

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

Group Mix(Group from, Group to, Wide share) {
  const Wide rest = 256 - share;
  return Narrow(Even(from) * rest + Even(to) * share, Odd(from) * rest + Odd(to) * share);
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

/// Each lane's pixel of `pixels`, mixed with its right neighbour.
Group MixAcross(const Pixel* pixels, Group index, Wide share) {
  const auto pair = [&](int lane) { return Load<uint64_t>(pixels + index[lane]); };
  const auto first = Group(Pairs{pair(0), pair(1), pair(4), pair(5)});
  const auto second = Group(Pairs{pair(2), pair(3), pair(6), pair(7)});
  const Group left = __builtin_shufflevector(first, second, 0, 2, 8, 10, 4, 6, 12, 14);
  const Group right = __builtin_shufflevector(first, second, 1, 3, 9, 11, 5, 7, 13, 15);
  return Mix(left, right, share);
}

/// Each lane's pixel of `line` at `x` (16.16 fixed), mixed with its right neighbour, transparent outside the row of
/// `width` pixels. It fails unless the lanes lie within 16 pixels of one another, as when a picture is shrunk to no
/// less than half: the pixels are then loaded at once and shuffled into the lanes, not gathered one by one.
bool MixAcrossNear(const Pixel* line, int width, Group x, Wide share, Group& mixed) {
  constexpr int kNear = 2 * kLanes;
  // Left of the row the positions wrap round; as signed numbers they keep their order, and the lanes step evenly.
  const Signed column = Signed(x) >> 16;
  const int least = std::min(column[0], column[kLanes - 1]), most = std::max(column[0], column[kLanes - 1]);
  if (width < kNear) return false;
  const int base = std::min(std::max(least, 0), width - kNear);
  if (std::min(most + 1, width - 1) - base >= kNear) return false;
  const bool inside = least >= 0 && most + 1 < width;
  const Group first = Load<Group>(line + base), second = Load<Group>(line + base + kLanes);
  // Two shuffles of one group each, and a choice between them, come out shorter than one shuffle of two groups.
  const auto at = [&](Signed column) {
    const Group index = Group(column - base);
    const Group picked = index < kLanes ? __builtin_shuffle(first, index) : __builtin_shuffle(second, index);
    return inside ? picked : picked & Group(Group(column) < static_cast<uint32_t>(width));
  };
  mixed = Mix(at(column), at(column + 1), share);
  return true;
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

}  // namespace

PIXEL_LOOP void BlendRow(Pixel* target, const Pixel* source, int count, Pixel tint) {
  if (tint == kUntinted) {
    InGroups(target, count, [=](auto read, int) { return Over(read(source), read(target)); });
    return;
  }
  const Wide even = AsFactors(Even(Group{} + tint)), odd = AsFactors(Odd(Group{} + tint));
  InGroups(target, count, [&](auto read, int) {
    const Group pixels = read(source);
    return Over(Narrow(Even(pixels) * even, Odd(pixels) * odd), read(target));
  });
}

PIXEL_LOOP void BlendColor(Pixel* target, Pixel color, int count) {
  InGroups(target, count, [=](auto read, int) { return Over(Group{} + color, read(target)); });
}

PIXEL_LOOP void SampleRow(Pixel* samples, int count, const Bitmap& source, Vec2 start, Vec2 step, int first) {
  const auto fixed = ToFixed;
  const uint32_t stepX = fixed(step.x), stepY = fixed(step.y), width = source.width, height = source.height;
  const Group lanes = kLaneNumbers + static_cast<uint32_t>(first);
  const Group firstX = fixed(start.x - 0.5f) + lanes * stepX;
  const Group firstY = fixed(start.y - 0.5f) + lanes * stepY;
  const Pixel* pixels = source.pixels.data();

  InGroups(samples, count, [&](auto, uint32_t at) {
    const Group x = firstX + at * stepX, y = firstY + at * stepY;
    const Group column = x >> 16, row = y >> 16;
    const Wide across = ForBothChannels(x >> 8 & 255), down = ForBothChannels(y >> 8 & 255);
    if (AllNegative((column + 1 - width) & (row + 1 - height))) {
      const Group index = row * width + column;
      return Mix(MixAcross(pixels, index, across), MixAcross(pixels + width, index, across), down);
    }
    // The corners of a turned picture's box are empty.
    if (AllNegative((width - ((column + 1) & 0xffff)) | (height - ((row + 1) & 0xffff)))) return Group{};
    const auto mixAcross = [&](Group line) {
      return Mix(PixelsAt(source, column, line), PixelsAt(source, column + 1, line), across);
    };
    return Mix(mixAcross(row), mixAcross(row + 1), down);
  });
}

PIXEL_LOOP void SampleAcross(Pixel* mixed, int count, const Bitmap& source, uint32_t row, float startX, float stepX,
                             int first) {
  if (static_cast<uint16_t>(row >> 16) >= source.height) {
    std::fill_n(mixed, std::max(count, 0), 0);
    return;
  }
  const Pixel* line = source.Row(static_cast<uint16_t>(row >> 16));
  const uint32_t step = ToFixed(stepX), width = source.width;
  const Group firstX = ToFixed(startX - 0.5f) + (kLaneNumbers + static_cast<uint32_t>(first)) * step;
  InGroups(mixed, count, [&](auto, uint32_t at) {
    const Group x = firstX + at * step;
    const Group column = x >> 16;
    const Wide across = ForBothChannels(x >> 8 & 255);
    if (Group near; MixAcrossNear(line, static_cast<int>(width), x, across, near)) return near;
    if (AllNegative(column + 1 - width)) return MixAcross(line, column, across);
    if (AllNegative(width - ((column + 1) & 0xffff))) return Group{};
    return Mix(PixelsAlong(line, width, column), PixelsAlong(line, width, column + 1), across);
  });
}

PIXEL_LOOP void SampleDown(Pixel* samples, const Pixel* upper, const Pixel* lower, int count, uint32_t share) {
  const Wide down = ForBothChannels(Group{} + (share & 255));
  InGroups(samples, count, [&](auto read, int) { return Mix(read(upper), read(lower), down); });
}
