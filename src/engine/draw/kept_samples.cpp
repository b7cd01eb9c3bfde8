#include "engine/draw/kept_samples.h"

#include <algorithm>
#include <cstring>

namespace {

// Keys are hashed and told apart by their bytes, so none may be padding.
static_assert(sizeof(KeptSamples::Key) == sizeof(uint64_t) + sizeof(const Pixel*) + sizeof(Affine) + sizeof(PixelRect));
static_assert(sizeof(KeptSamples::Key) % sizeof(uint64_t) == 0);

bool Same(const KeptSamples::Key& a, const KeptSamples::Key& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// Mixed as a fingerprint is, word by word, but over a size known here, which the compiler lays out in a few steps: it
/// is worked out for each area of a turned layer in every frame.
uint64_t HashOf(const KeptSamples::Key& key) {
  uint64_t words[sizeof key / sizeof(uint64_t)];
  std::memcpy(words, &key, sizeof words);
  uint64_t hash = 1;
  for (const uint64_t word : words) {
    hash = (hash ^ word) * 0x9e3779b97f4a7c15;
    hash ^= hash >> 29;
  }
  return hash;
}

size_t PixelsOf(const PixelRect& area) { return static_cast<size_t>(area.Width()) * area.Height(); }

}  // namespace

KeptSamples::Samples* KeptSamples::For(const Key& key) {
  // A stamp made by hand has no key to know it again by.
  if (key.stamp == 0 || key.area.Empty()) return nullptr;
  const uint64_t hash = HashOf(key);
  if (const auto at = m_Entries.find(hash); at != m_Entries.end()) {
    // Of two keys with one hash, only the one kept first is kept.
    if (!Same(at->second.key, key)) return nullptr;
    at->second.lastUse = m_Frame;
    return &at->second.samples;
  }
  m_Drawn.push_back(hash);
  // A hash alone only tells when to begin keeping: what is kept is known by its whole key.
  if (!std::ranges::binary_search(m_LastDrawn, hash) || m_Pixels + PixelsOf(key.area) > kMostPixels) return nullptr;
  Entry& entry = m_Entries[hash];
  entry = {.key = key, .held = PixelsOf(key.area), .lastUse = m_Frame};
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
  std::ranges::sort(m_Drawn);
  std::swap(m_Drawn, m_LastDrawn);
  m_Drawn.clear();
}
