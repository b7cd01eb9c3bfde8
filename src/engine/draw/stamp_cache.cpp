#include "engine/draw/stamp_cache.h"

#include "engine/base/guard.h"

namespace {
size_t BytesOf(const Stamp& stamp) { return sizeof stamp + stamp.bitmap.pixels.size() * sizeof(Pixel); }
}  // namespace

const Stamp& StampCache::Get(uint64_t key, const std::function<Bitmap()>& make) {
  const auto [place, isNew] = m_Entries.try_emplace(key);
  Entry& entry = place->second;
  entry.lastUse = m_Frame;
  if (isNew) {
    Guarded("drawing", [&] { entry.stamp.bitmap = make(); });
    entry.stamp.key = key;
    entry.stamp.opaque = std::ranges::all_of(entry.stamp.bitmap.pixels, [](Pixel pixel) { return pixel >> 24 == 255; });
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
