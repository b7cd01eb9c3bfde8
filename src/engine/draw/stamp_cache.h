#pragma once

#include <cstring>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/draw/bitmap.h"

/// Boils down whatever decides how something looks to one number. Add only values without padding bytes.
struct Fingerprint {
  template <class... Values>
  Fingerprint& Add(const Values&... values) {
    (AddBytes(&values, sizeof values), ...);  // NOLINT(bugprone-sizeof-expression): a pointer counts as its address.
    return *this;
  }

  void AddBytes(const void* bytes, size_t count) {
    for (size_t at = 0; at < count; at += sizeof value) {
      uint64_t word = 0;
      std::memcpy(&word, static_cast<const char*>(bytes) + at, std::min(count - at, sizeof word));
      value = (value ^ word) * 0x9e3779b97f4a7c15;
      value ^= value >> 29;
    }
  }

  uint64_t value = 1;
};

/// A finished picture, ready to be put on the screen.
struct Stamp {
  Bitmap bitmap;
  uint64_t key = 0;
  bool opaque = false;
  /// Of each row, the longest run of pixels that hide what is below them, so that a panel with round corners hides
  /// what lies wholly inside it.
  std::vector<std::pair<uint16_t, uint16_t>> solid;
  /// The box around its pixels that are not wholly clear. A clear pixel leaves what is below it as it is, so a text or
  /// a picture with empty margins need only be drawn within this box.
  PixelRect inked;
};

/// Keeps pictures that took work to make. They stay where they are until `EndFrame`.
class StampCache {
 public:
  /// What `make` throws is reported once; the stamp is then empty.
  const Stamp& Get(uint64_t key, const std::function<Bitmap()>& make);
  bool Contains(uint64_t key) const { return m_Entries.contains(key); }
  /// Of the stamps that this frame has used.
  size_t BytesInUse() const { return m_BytesInUse; }
  /// Drops the longest unused ones until the rest fit the budget, but none that this frame used.
  void EndFrame(size_t budgetBytes);

 private:
  struct Entry {
    Stamp stamp;
    int64_t lastUse = 0;
  };

  std::unordered_map<uint64_t, Entry> m_Entries;
  size_t m_Bytes = 0;
  size_t m_BytesInUse = 0;
  int64_t m_Frame = 0;
};
