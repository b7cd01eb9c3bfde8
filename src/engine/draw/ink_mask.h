#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/draw/stamp_cache.h"

/// Where a picture has ink, in blocks of a few pixels. A sample that reads only clear pixels is clear, and leaves the
/// screen as it is, so the samples of a turned picture that fall on clear blocks, such as those between light rays,
/// need not be taken at all.
class InkMask {
 public:
  /// Blocks of 4 x 4 pixels.
  static constexpr int kBlockShift = 2;

  explicit InkMask(const Bitmap& bitmap);
  /// The samples at `start` + i `step`, for i from `from` to `to`, are taken in groups of 8 from `from` on: of each of
  /// the first 16, a bit that says whether it reads only clear pixels. The positions are those of `SampleRow`, in its
  /// fixed point, and each sample mixes the pixel above and left of its position with the next ones across and down.
  /// Beyond the picture all is clear.
  uint32_t ClearGroups(Vec2 start, Vec2 step, int from, int to) const;
  /// Whether enough of the picture is clear to pay for asking.
  bool Worthwhile() const { return m_Worthwhile; }

 private:
  int m_Columns = 0, m_Rows = 0;
  /// Of each block, how many blocks away the nearest one with ink is, across, down or aslant, at most 255; 0 for a
  /// block with ink.
  std::vector<uint8_t> m_Distance;
  bool m_Worthwhile = false;
};

/// The masks of the turned pictures that the canvas draws, kept while they are in use.
class InkMasks {
 public:
  /// The mask of `stamp`, or null where asking would not pay.
  const InkMask* For(const Stamp& stamp);
  /// Lets go of the masks of pictures that have not been drawn for a while.
  void EndFrame();

 private:
  struct Entry {
    std::optional<InkMask> mask;
    /// The pixels it was made of: a stamp made again under the same key gets a mask made again.
    const Pixel* pixels = nullptr;
    int64_t lastUse = 0;
  };
  std::unordered_map<uint64_t, Entry> m_Entries;
  int64_t m_Frame = 0;
};
