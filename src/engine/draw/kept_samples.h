#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/draw/bitmap.h"

/// The samples of turned layers, kept from one frame to the next where they come out the same. A fanned or tilted
/// picture that fades in keeps its place while only its tint changes, so its samples would be taken again each frame
/// to the same pixels: drawn in two frames in a row, they are kept, and from the third frame on they are only blended
/// anew. Those of an area that a frame does not draw are let go at its end, so only what is drawn frame after frame
/// holds memory.
class KeptSamples {
 public:
  /// All that decides the samples of a turned layer in an area of the screen. A stamp made again under the same key
  /// has pixels of its own, and is not taken for the one before it.
  struct Key {
    uint64_t stamp = 0;
    const Pixel* pixels = nullptr;
    Affine toStamp;
    PixelRect area;
  };
  /// The samples of an area, in runs along its rows, one after another in `pixels`.
  struct Samples {
    struct Run {
      int16_t line, first, end;
    };
    std::vector<Run> runs;
    std::vector<Pixel> pixels;
    /// Whether the runs are all there.
    bool ready = false;
  };

  /// Of an area that this frame draws: its samples, ready if they were kept; or else, if the last frame drew it too,
  /// where to keep those taken now; or else null.
  Samples* For(const Key& key);
  /// Lets go of the samples of the areas that this frame did not draw.
  void EndFrame();
  /// How many samples are kept, or may be by the end of the frame.
  size_t Pixels() const { return m_Pixels; }

  /// At most this many samples are kept at once, 2 MiB, so that many turned pictures that stay cost little memory.
  static constexpr size_t kMostPixels = size_t{1} << 19;

 private:
  struct Entry {
    Key key;
    Samples samples;
    /// How many samples it is counted to hold.
    size_t held = 0;
    int64_t lastUse = 0;
  };

  /// The areas that keep samples, or are about to.
  std::unordered_map<uint64_t, Entry> m_Entries;
  /// The hashes of the other areas drawn in this frame, and those of the last, sorted. A picture that turns draws new
  /// areas in every frame, and they cost little here.
  std::vector<uint64_t> m_Drawn, m_LastDrawn;
  size_t m_Pixels = 0;
  int64_t m_Frame = 0;
};
