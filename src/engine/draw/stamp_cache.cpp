#include "engine/draw/stamp_cache.h"

#include <algorithm>
#include <iterator>

#include "engine/base/guard.h"

// The loop over a row is compiled a second time for processors with wider vectors, and picked when the program starts.
#ifdef __x86_64__
#define PIXEL_LOOP __attribute__((noinline, target_clones("avx2", "default")))
#else
#define PIXEL_LOOP __attribute__((noinline))
#endif

namespace {

constexpr Pixel kOpaque = 0xff000000;

size_t BytesOf(const Stamp& stamp) {
  return sizeof stamp + stamp.bitmap.pixels.size() * sizeof(Pixel) + stamp.solid.size() * sizeof stamp.solid[0];
}

/// The lowest and the highest pixel of a row, as numbers: alpha is the top byte, so from the lowest on every pixel is
/// opaque, and below the highest none is, while a highest of 0 is a clear row. Most rows of a text or of a picture
/// with soft edges have no opaque pixel, and this finds that without a branch in the loop.
struct Extremes {
  Pixel lowest;
  Pixel highest;
};

PIXEL_LOOP Extremes ExtremesOf(const Pixel* row, int count) {
  Pixel lowest = ~Pixel{0}, highest = 0;
  for (int x = 0; x < count; ++x) {
    lowest = std::min(lowest, row[x]);
    highest = std::max(highest, row[x]);
  }
  return {lowest, highest};
}

std::vector<std::pair<uint16_t, uint16_t>> SolidRuns(const Bitmap& bitmap, const std::vector<Extremes>& rows) {
  std::vector<std::pair<uint16_t, uint16_t>> runs(bitmap.height);
  for (int y = 0; y < bitmap.height; ++y) {
    if (rows[y].highest < kOpaque) continue;
    const Pixel *row = bitmap.Row(y), *end = row + bitmap.width;
    const auto opaque = [](Pixel pixel) { return pixel >= kOpaque; };
    for (const Pixel* from = row; from != end;) {
      from = std::find_if(from, end, opaque);
      const Pixel* to = std::find_if_not(from, end, opaque);
      if (to - from > runs[y].second - runs[y].first) runs[y] = {from - row, to - row};
      from = to;
    }
  }
  return runs;
}

PixelRect InkedIn(const Bitmap& bitmap, const std::vector<Extremes>& rows) {
  PixelRect box{bitmap.width, bitmap.height, 0, 0};
  const auto inked = [](Pixel pixel) { return pixel != 0; };
  for (int y = 0; y < bitmap.height; ++y) {
    if (rows[y].highest == 0) continue;
    const Pixel *row = bitmap.Row(y), *end = row + bitmap.width;
    const Pixel* first = std::find_if(row, end, inked);
    const Pixel* last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first), inked).base();
    box = {std::min(box.left, static_cast<int>(first - row)), std::min(box.top, y),
           std::max(box.right, static_cast<int>(last - row)), y + 1};
  }
  return box.Empty() ? PixelRect{} : box;
}

/// Whether the stamp hides what is below it, and where.
void Measure(Stamp& stamp) {
  const Bitmap& bitmap = stamp.bitmap;
  std::vector<Extremes> rows(bitmap.height);
  for (int y = 0; y < bitmap.height; ++y) rows[y] = ExtremesOf(bitmap.Row(y), bitmap.width);
  stamp.opaque = std::ranges::all_of(rows, [](const Extremes& row) { return row.lowest >= kOpaque; });
  if (!stamp.opaque) stamp.solid = SolidRuns(bitmap, rows);
  stamp.inked = stamp.opaque ? bitmap.Area() : InkedIn(bitmap, rows);
}

}  // namespace

const Stamp& StampCache::Get(uint64_t key, const std::function<Bitmap()>& make) {
  const auto [place, isNew] = m_Entries.try_emplace(key);
  Entry& entry = place->second;
  if (isNew) {
    Guarded("drawing", [&] { entry.stamp.bitmap = make(); });
    entry.stamp.key = key;
    Measure(entry.stamp);
    m_Bytes += BytesOf(entry.stamp);
  }
  if (isNew || entry.lastUse != m_Frame) m_BytesInUse += BytesOf(entry.stamp);
  entry.lastUse = m_Frame;
  return entry.stamp;
}

void StampCache::EndFrame(size_t budgetBytes) {
  const int64_t frame = m_Frame++;
  m_BytesInUse = 0;
  if (m_Bytes <= budgetBytes) return;
  std::vector<std::pair<int64_t, uint64_t>> unused;
  for (const auto& [key, entry] : m_Entries) {
    if (entry.lastUse < frame) unused.emplace_back(entry.lastUse, key);
  }
  std::ranges::sort(unused);
  for (const auto& [lastUse, key] : unused) {
    if (m_Bytes <= budgetBytes) break;
    m_Bytes -= BytesOf(m_Entries.extract(key).mapped().stamp);
  }
}
