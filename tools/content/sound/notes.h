#pragma once

#include <string_view>

#include "sound/samples.h"

/// A voice made of sine waves that die away, the higher ones sooner, as on anything struck or plucked.
struct Instrument {
  struct Partial {
    /// Its frequency over that of the note.
    float ratio;
    float gain;
  };

  std::vector<Partial> partials;
  /// Seconds to reach full strength, to fall to a third while held, and to fall to a third once let go.
  float attack, decay, release;
};

/// Plays a score of words that take `step` seconds each: a note ("C4", "F#5", "Bb3"), a chord ("C4+E4+G4"), "-" to
/// hold the last one or "." for a rest. A "|" only helps the reader. Throws `std::invalid_argument`.
Samples PlayScore(std::string_view score, const Instrument& instrument, float step);
