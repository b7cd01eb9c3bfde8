#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/base/ref.h"

class Object;

/// What was destroyed, held until its memory is freed. Freeing a subtree as large as a room takes a couple of
/// milliseconds, which a frame that also closes a screen cannot spare, so each frame frees only a share: what it
/// frees comes in the order in which a whole subtree frees itself, an object's components first, then each child's
/// subtree in turn, and last the object, which its children outlive no longer than they would have.
class Graveyard {
 public:
  /// Objects freed by a frame at the least. Smaller subtrees are freed by the frame that destroyed them, as before.
  static constexpr int kLeastAFrame = 256;
  /// Frames after which whatever was buried is freed whole, so that no amount of destroying leaves more behind.
  static constexpr int64_t kMostFramesKept = 30;

  void Bury(std::unique_ptr<Living> dead, int64_t frame);
  /// Frees `kLeastAFrame` objects, or what was buried before `frame - kMostFramesKept` if that is more.
  void FreeShare(int64_t frame);
  void FreeAll();
  bool Empty() const { return m_Waiting.empty() && m_Open.empty(); }

 private:
  struct Buried {
    std::unique_ptr<Living> dead;
    int64_t frame;
  };
  /// An object being taken apart: its components are gone, and its children before `next` too.
  struct Open {
    std::unique_ptr<Object> object;
    size_t next = 0;
  };

  /// Frees one object, or one component buried alone, and gives whether it did; taking the next one apart frees
  /// nothing yet.
  bool FreeNext();
  void OpenObject(std::unique_ptr<Object> object);
  /// The frame that buried what is freed next.
  int64_t NextFrame() const { return m_Open.empty() ? m_Waiting.front().frame : m_OpenFrame; }

  std::deque<Buried> m_Waiting;
  /// The subtree being taken apart, from its top down to the object whose children are freed now.
  std::vector<Open> m_Open;
  int64_t m_OpenFrame = 0;
};
