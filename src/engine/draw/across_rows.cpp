#include "engine/draw/across_rows.h"

#include <bit>

namespace {

// At most this many pixels are kept in a frame, some 4 MiB. The memory is only touched where rows are kept.
constexpr int64_t kMostPixels = 1 << 20;

}  // namespace

size_t AcrossRows::Hash::operator()(const Key& key) const {
  return Fingerprint().Add(reinterpret_cast<uintptr_t>(key.stamp), key.startX, key.stepX, key.count).value;
}

AcrossRows::Rows AcrossRows::Find(const Stamp& stamp, float startX, float stepX, int count, int samples) {
  const Key key{&stamp, std::bit_cast<uint32_t>(startX), std::bit_cast<uint32_t>(stepX), count};
  const auto [found, first] = m_Places.try_emplace(key);
  if (first) return {};
  Place& place = found->second;
  const int height = stamp.bitmap.height;
  if (place.pixels < 0) {
    const int64_t size = static_cast<int64_t>(height) * samples;
    if (m_Used + size > kMostPixels) return {};
    if (!m_Pixels) m_Pixels.reset(new Pixel[kMostPixels]);
    place = {m_Used, static_cast<int64_t>(m_Mixed.size())};
    m_Used += size;
    m_Mixed.resize(m_Mixed.size() + height, 0);
  }
  return {m_Pixels.get() + place.pixels, m_Mixed.data() + place.rows};
}

void AcrossRows::EndFrame() {
  if (m_Used == 0) m_Pixels.reset();
  m_Places.clear();
  m_Mixed.clear();
  m_Used = 0;
}
