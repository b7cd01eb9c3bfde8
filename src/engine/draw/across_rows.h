#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/draw/stamp_cache.h"

/// Rows of stamps mixed across in one frame, kept for the layers that sample a stamp at the same columns, such as the
/// cells of a column of cards that zoom together: each row is then mixed once for all of them, whichever tiles they
/// fall on. Rows are only kept for columns that a second layer asks for, as most layers are alone in theirs.
class AcrossRows {
 public:
  /// Where a stamp's rows are kept, `count` samples each, and which of them are mixed.
  struct Rows {
    Pixel* pixels = nullptr;
    uint8_t* mixed = nullptr;
  };

  /// The rows of `stamp` sampled from `startX` on at `stepX` apart for a stretch of `count` pixels of the screen; none
  /// the first time that they are asked for in a frame, or when this frame has kept as many as it may.
  Rows Find(const Stamp& stamp, float startX, float stepX, int count, int samples);
  /// Forgets this frame's rows, and lets their memory go if none were kept.
  void EndFrame();

 private:
  struct Key {
    const Stamp* stamp;
    uint32_t startX, stepX;
    int count;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    size_t operator()(const Key& key) const;
  };
  /// Where its rows begin, or -1 while only one layer has asked for them.
  struct Place {
    int64_t pixels = -1, rows = -1;
  };

  std::unordered_map<Key, Place, Hash> m_Places;
  std::unique_ptr<Pixel[]> m_Pixels;
  std::vector<uint8_t> m_Mixed;
  int64_t m_Used = 0;
};
