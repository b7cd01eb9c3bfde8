#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/draw/blend.h"
#include "engine/draw/stamp_cache.h"

/// Rows of stamps mixed across in one frame, kept for the layers that sample a stamp at the same columns, such as the
/// cells of a column of cards that zoom together: each row is then mixed once for all of them, whichever tiles they
/// fall on. The layers are counted before any is drawn, so that rows are only kept where more than one will use them.
class AcrossRows {
 public:
  /// Where a stamp's rows are kept, `samples` pixels each, which of them are mixed, and the plan they are mixed by.
  struct Rows {
    Pixel* pixels = nullptr;
    uint8_t* mixed = nullptr;
    AcrossPlan* plan = nullptr;
    /// Whether the plan is made yet.
    bool planned = false;
  };

  /// Counts a layer that will sample `stamp` from `startX` on at `stepX` apart, for a stretch of `count` pixels of
  /// the screen.
  void Expect(const Stamp& stamp, float startX, float stepX, int count);
  /// Where the rows of such a layer are kept, if more than one layer samples them so and there is room, mixing
  /// `samples` pixels each. Without room, the plan is still shared, and `pixels` is null.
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
  struct Place {
    int users = 0;
    /// Where its rows, their marks and their plan are, once it has them.
    int64_t pixels = -1, rows = -1;
    AcrossPlan* plan = nullptr;
  };

  /// A place of this frame where `frame` is the frame's number, and otherwise free. The places are looked up a few
  /// thousand times a frame, so they lie in one table, each beside its key, and are not made anew each frame.
  struct Slot {
    Key key;
    Place place;
    uint64_t frame = 0;
  };

  static Key KeyOf(const Stamp& stamp, float startX, float stepX, int count);
  /// The slot that holds `key` in this frame, or the free one where it would go. The table must have room.
  Slot& SlotOf(const Key& key);
  void Grow();

  /// A power of two in size, at most half of it in use.
  std::vector<Slot> m_Slots;
  size_t m_InUse = 0;
  uint64_t m_Frame = 1;
  std::unique_ptr<Pixel[]> m_Pixels;
  std::vector<uint8_t> m_Mixed;
  std::deque<AcrossPlan> m_Plans;
  size_t m_PlansUsed = 0;
  int64_t m_Used = 0;
};
