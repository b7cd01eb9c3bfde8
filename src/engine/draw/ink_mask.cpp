#include "engine/draw/ink_mask.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "engine/draw/pixel_loop.h"

// The groups are asked eight at a time, each in a lane of a vector; see blend.cpp.
namespace {

constexpr int kLanes = 8, kGroup = 8;
using Lanes = int32_t __attribute__((vector_size(32)));
using Unsigned = uint32_t __attribute__((vector_size(32)));
constexpr Lanes kLaneNumbers{0, 1, 2, 3, 4, 5, 6, 7};

Lanes Min(Lanes a, Lanes b) { return a < b ? a : b; }
Lanes Max(Lanes a, Lanes b) { return a < b ? b : a; }

/// A position in the fixed point of sampling as a plain number, where that keeps it.
std::optional<int32_t> Fixed(float value) {
  const auto fixed = static_cast<int64_t>(value * 65536);
  if (fixed < std::numeric_limits<int32_t>::min() || fixed > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(fixed);
}

}  // namespace

InkMask::InkMask(const Bitmap& bitmap)
    : m_Columns(std::max((bitmap.width + (1 << kBlockShift) - 1) >> kBlockShift, 1)),
      m_Rows(std::max((bitmap.height + (1 << kBlockShift) - 1) >> kBlockShift, 1)),
      m_Distance(static_cast<size_t>(m_Columns) * m_Rows) {
  // The blocks are worked out with a border of clear blocks around them, so that no neighbour need be asked whether it
  // is there: 255 blocks away, a border block never brings the ink nearer.
  const int stride = m_Columns + 2;
  std::vector<uint8_t> padded(static_cast<size_t>(stride) * (m_Rows + 2), 255);
  const auto rowOf = [&](int row) { return padded.data() + static_cast<ptrdiff_t>(row + 1) * stride + 1; };
  // A block has ink where any pixel of its rows has: each row is looked at a block's width at a time, without a
  // choice for each pixel.
  constexpr int kBlock = 1 << kBlockShift;
  static_assert(kBlock == 4, "a block's pixels of a row are looked at as four");
  const int whole = bitmap.width / kBlock;
  for (int y = 0; y < bitmap.height; ++y) {
    const Pixel* pixels = bitmap.Row(y);
    uint8_t* blocks = rowOf(y >> kBlockShift);
    for (int column = 0; column < whole; ++column) {
      const Pixel* block = pixels + column * kBlock;
      const bool inked = (block[0] | block[1] | block[2] | block[3]) != 0;
      blocks[column] = inked ? 0 : blocks[column];
    }
    for (int x = whole * kBlock; x < bitmap.width; ++x) {
      if (pixels[x] != 0) blocks[x >> kBlockShift] = 0;
    }
  }
  // Two sweeps, down and back up, each taking the nearest of the neighbours already swept, find every distance.
  const auto nearest = [](uint8_t own, std::initializer_list<uint8_t> neighbours) {
    int least = own;
    for (const uint8_t each : neighbours) least = std::min(least, each + 1);
    return static_cast<uint8_t>(least);
  };
  for (int row = 0; row < m_Rows; ++row) {
    uint8_t* const at = rowOf(row);
    const uint8_t* const above = at - stride;
    for (int column = 0; column < m_Columns; ++column) {
      at[column] = nearest(at[column], {at[column - 1], above[column - 1], above[column], above[column + 1]});
    }
  }
  for (int row = m_Rows - 1; row >= 0; --row) {
    uint8_t* const at = rowOf(row);
    const uint8_t* const below = at + stride;
    for (int column = m_Columns - 1; column >= 0; --column) {
      at[column] = nearest(at[column], {at[column + 1], below[column + 1], below[column], below[column - 1]});
    }
  }
  for (int row = 0; row < m_Rows; ++row) std::copy_n(rowOf(row), m_Columns, m_Distance.data() + row * m_Columns);
  // Asking costs a little for each group of samples, and pays only where a good share of them is spared.
  constexpr int kLeastClearShare = 4;
  const auto clear = std::ranges::count_if(m_Distance, [](uint8_t each) { return each > 0; });
  m_Worthwhile = clear * kLeastClearShare >= static_cast<std::ptrdiff_t>(m_Distance.size());
}

PIXEL_LOOP uint32_t InkMask::ClearGroups(Vec2 start, Vec2 step, int from, int to) const {
  const int count = std::min(to - from, kGroup * 2 * kLanes);
  if (count <= 0) return 0;
  const auto x = Fixed(start.x - 0.5f), y = Fixed(start.y - 0.5f), stepX = Fixed(step.x), stepY = Fixed(step.y);
  if (!x || !y || !stepX || !stepY) return 0;
  // The positions step evenly, so those of all samples are plain numbers where those of the ends are, and in each group
  // the ends bound the rest.
  const auto at = [](int32_t first, int32_t each, int i) { return int64_t{first} + int64_t{each} * i; };
  const auto plain = [](int64_t value) { return value == static_cast<int32_t>(value); };
  if (!plain(at(*x, *stepX, from)) || !plain(at(*x, *stepX, to - 1)) || !plain(at(*y, *stepY, from)) ||
      !plain(at(*y, *stepY, to - 1))) {
    return 0;
  }
  uint32_t clear = 0;
  for (int lanes = 0; lanes * kGroup < count; lanes += kLanes) {
    const Lanes first = (kLaneNumbers + lanes) * kGroup + from;
    const Lanes last = Min(first + (kGroup - 1), Lanes{} + (from + count - 1));
    // Worked out as the fixed point does, wrapping round, which gives the plain numbers.
    const auto along = [&](int32_t start, int32_t each, Lanes i) {
      return Lanes(Unsigned(Lanes{} + start) + Unsigned(i) * static_cast<uint32_t>(each));
    };
    const Lanes firstX = along(*x, *stepX, first), lastX = along(*x, *stepX, last);
    const Lanes firstY = along(*y, *stepY, first), lastY = along(*y, *stepY, last);
    const auto block = [](Lanes position) { return position >> (16 + kBlockShift); };
    const auto nextBlock = [](Lanes position) { return ((position >> 16) + 1) >> kBlockShift; };
    // Around the block of a group's first sample, all blocks up to the farthest that the others reach must be clear.
    const Lanes reach = Max(nextBlock(Max(firstX, lastX)) - block(Min(firstX, lastX)),
                            nextBlock(Max(firstY, lastY)) - block(Min(firstY, lastY)));
    // Beyond the picture, the ink is at least as far as from the nearest block on it.
    const Lanes column = Min(Max(block(firstX), Lanes{}), Lanes{} + (m_Columns - 1));
    const Lanes row = Min(Max(block(firstY), Lanes{}), Lanes{} + (m_Rows - 1));
    const Lanes index = row * m_Columns + column;
    for (int lane = 0; lane < kLanes && (lanes + lane) * kGroup < count; ++lane) {
      clear |= static_cast<uint32_t>(m_Distance.data()[index[lane]] > reach[lane]) << (lanes + lane);
    }
  }
  return clear;
}

const InkMask* InkMasks::For(const Stamp& stamp) {
  // A stamp made by hand has no key to know it again by, and an opaque one has nothing clear.
  if (stamp.key == 0 || stamp.opaque) return nullptr;
  Entry& entry = m_Entries[stamp.key];
  entry.lastUse = m_Frame;
  if (!entry.mask || entry.pixels != stamp.bitmap.pixels.data()) {
    entry.mask.emplace(stamp.bitmap);
    entry.pixels = stamp.bitmap.pixels.data();
  }
  return entry.mask->Worthwhile() ? &*entry.mask : nullptr;
}

void InkMasks::EndFrame() {
  // About two seconds of frames: a picture that turns is drawn in most of them.
  constexpr int64_t kFramesKept = 120;
  const int64_t frame = m_Frame++;
  std::erase_if(m_Entries, [&](const auto& entry) { return frame - entry.second.lastUse > kFramesKept; });
}
