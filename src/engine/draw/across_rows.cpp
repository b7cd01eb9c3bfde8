#include "engine/draw/across_rows.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// Keeping a row costs a write and a read of memory, which pays even for two layers that share it, as the backs of the
// two cards in a column, when the stamp is shrunk: each row of the screen then mixes about one and a half rows of it
// anew. So a stamp's rows are kept up to this many pixels, a card back's 480 rows at a tile's width...
constexpr int64_t kMostPixelsOfAStamp = 64 * 1024;
// ...and at most this many in a frame, 4 MiB, about what eight zooming cards keep. The memory is only touched where
// rows are kept, and let go in the first frame that keeps none.
constexpr int64_t kMostPixels = 1024 * 1024;

}  // namespace

size_t AcrossRows::Hash::operator()(const Key& key) const {
  return Fingerprint().Add(reinterpret_cast<uintptr_t>(key.stamp), key.startX, key.stepX, key.count).value;
}

AcrossRows::Key AcrossRows::KeyOf(const Stamp& stamp, float startX, float stepX, int count) {
  return {&stamp, std::bit_cast<uint32_t>(startX), std::bit_cast<uint32_t>(stepX), count};
}

AcrossRows::Slot& AcrossRows::SlotOf(const Key& key) {
  const size_t last = m_Slots.size() - 1, hash = Hash{}(key);
  for (size_t at = hash & last;; at = (at + 1) & last) {
    Slot& slot = m_Slots[at];
    if (slot.frame != m_Frame || slot.key == key) return slot;
  }
}

void AcrossRows::Grow() {
  constexpr size_t kLeastSlots = 256;
  std::vector<Slot> old = std::exchange(m_Slots, std::vector<Slot>(std::max(kLeastSlots, 2 * m_Slots.size())));
  for (const Slot& slot : old) {
    if (slot.frame == m_Frame) SlotOf(slot.key) = slot;
  }
}

void AcrossRows::Expect(const Stamp& stamp, float startX, float stepX, int count) {
  if (2 * (m_InUse + 1) > m_Slots.size()) Grow();
  const Key key = KeyOf(stamp, startX, stepX, count);
  Slot& slot = SlotOf(key);
  if (slot.frame != m_Frame) {
    slot = {key, {}, m_Frame};
    ++m_InUse;
  }
  ++slot.place.users;
}

AcrossRows::Rows AcrossRows::Find(const Stamp& stamp, float startX, float stepX, int count, int samples) {
  if (m_Slots.empty()) return {};
  Slot& slot = SlotOf(KeyOf(stamp, startX, stepX, count));
  if (slot.frame != m_Frame || slot.place.users < 2) return {};
  Place& place = slot.place;
  const bool planned = place.plan;
  if (!planned) {
    // The plan is shared even where the rows are too many to keep.
    if (m_PlansUsed == m_Plans.size()) m_Plans.emplace_back();
    place.plan = &m_Plans[m_PlansUsed++];
    const int64_t size = static_cast<int64_t>(stamp.bitmap.height) * samples;
    if (size <= kMostPixelsOfAStamp && m_Used + size <= kMostPixels) {
      if (!m_Pixels) m_Pixels.reset(new Pixel[kMostPixels]);
      place.pixels = m_Used;
      place.rows = static_cast<int64_t>(m_Mixed.size());
      m_Used += size;
      m_Mixed.resize(m_Mixed.size() + stamp.bitmap.height, 0);
    }
  }
  if (place.pixels < 0) return {nullptr, nullptr, place.plan, planned};
  return {m_Pixels.get() + place.pixels, m_Mixed.data() + place.rows, place.plan, planned};
}

void AcrossRows::EndFrame() {
  if (m_Used == 0) m_Pixels.reset();
  if (m_PlansUsed == 0) m_Plans.clear();
  // The slots of this frame are free from the next one on.
  ++m_Frame;
  m_InUse = 0;
  m_Mixed.clear();
  m_PlansUsed = 0;
  m_Used = 0;
}
