#include "engine/draw/kept_samples.h"

#include <cstring>

#include "engine/draw/stamp_cache.h"

namespace {

// Keys are hashed and told apart by their bytes, so none may be padding.
static_assert(sizeof(KeptSamples::Key) == sizeof(uint64_t) + sizeof(const Pixel*) + sizeof(Affine) + sizeof(PixelRect));

bool Same(const KeptSamples::Key& a, const KeptSamples::Key& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

size_t PixelsOf(const PixelRect& area) { return static_cast<size_t>(area.Width()) * area.Height(); }

}  // namespace

KeptSamples::Samples* KeptSamples::For(const Key& key) {
  // A stamp made by hand has no key to know it again by.
  if (key.stamp == 0 || key.area.Empty()) return nullptr;
  const auto [at, added] = m_Entries.try_emplace(Fingerprint().Add(key).value);
  Entry& entry = at->second;
  if (added || !Same(entry.key, key)) {
    // Of two keys with one hash, the last one drawn is the one known.
    m_Pixels -= entry.held;
    entry = {.key = key, .firstUse = m_Frame, .lastUse = m_Frame};
    return nullptr;
  }
  entry.lastUse = m_Frame;
  if (entry.firstUse == m_Frame) return nullptr;
  if (entry.held > 0) return &entry.samples;
  if (m_Pixels + PixelsOf(key.area) > kMostPixels) return nullptr;
  entry.held = PixelsOf(key.area);
  m_Pixels += entry.held;
  // So that its samples are kept in one piece, taken once, and counted as they are.
  entry.samples.pixels.reserve(entry.held);
  return &entry.samples;
}

void KeptSamples::EndFrame() {
  const int64_t frame = m_Frame++;
  std::erase_if(m_Entries, [&](const auto& each) {
    const Entry& entry = each.second;
    if (entry.lastUse == frame) return false;
    m_Pixels -= entry.held;
    return true;
  });
}
