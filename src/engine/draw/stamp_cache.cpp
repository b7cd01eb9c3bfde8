#include "engine/draw/stamp_cache.h"

#include <algorithm>
#include <iterator>

#include "engine/base/guard.h"

namespace {
size_t BytesOf(const Stamp& stamp) {
  return sizeof stamp + stamp.bitmap.pixels.size() * sizeof(Pixel) + stamp.solid.size() * sizeof stamp.solid[0];
}

std::vector<std::pair<uint16_t, uint16_t>> SolidRuns(const Bitmap& bitmap) {
  std::vector<std::pair<uint16_t, uint16_t>> runs(bitmap.height);
  for (int y = 0; y < bitmap.height; ++y) {
    const Pixel* row = bitmap.Row(y);
    for (int x = 0, from = 0; x <= bitmap.width; ++x) {
      if (x < bitmap.width && row[x] >> 24 == 255) continue;
      if (x - from > runs[y].second - runs[y].first) runs[y] = {from, x};
      from = x + 1;
    }
  }
  return runs;
}
PixelRect InkedIn(const Bitmap& bitmap) {
  PixelRect box{bitmap.width, bitmap.height, 0, 0};
  const auto inked = [](Pixel pixel) { return pixel != 0; };
  for (int y = 0; y < bitmap.height; ++y) {
    const Pixel *row = bitmap.Row(y), *end = row + bitmap.width;
    const Pixel* first = std::find_if(row, end, inked);
    if (first == end) continue;
    const Pixel* last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first), inked).base();
    box = {std::min(box.left, static_cast<int>(first - row)), std::min(box.top, y),
           std::max(box.right, static_cast<int>(last - row)), y + 1};
  }
  return box.Empty() ? PixelRect{} : box;
}

}  // namespace

const Stamp& StampCache::Get(uint64_t key, const std::function<Bitmap()>& make) {
  const auto [place, isNew] = m_Entries.try_emplace(key);
  Entry& entry = place->second;
  entry.lastUse = m_Frame;
  if (isNew) {
    Guarded("drawing", [&] { entry.stamp.bitmap = make(); });
    entry.stamp.key = key;
    entry.stamp.opaque = std::ranges::all_of(entry.stamp.bitmap.pixels, [](Pixel pixel) { return pixel >> 24 == 255; });
    if (!entry.stamp.opaque) entry.stamp.solid = SolidRuns(entry.stamp.bitmap);
    entry.stamp.inked = entry.stamp.opaque ? entry.stamp.bitmap.Area() : InkedIn(entry.stamp.bitmap);
    m_Bytes += BytesOf(entry.stamp);
  }
  return entry.stamp;
}

void StampCache::EndFrame(size_t budgetBytes) {
  const int64_t frame = m_Frame++;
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
