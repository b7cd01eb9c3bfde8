/*
 * Synthesises a score by adding up sine waves. The place of a word in the score gives its start
 * time, and each note of a chord is rendered alone and mixed in with its release, so it rings on
 * over the notes that follow.
 */
#include "sound/notes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/base/parse.h"

namespace {

float Frequency(std::string_view note) {
  constexpr std::string_view kSemitones = "C D EF G A B";
  constexpr int kConcertA = 4 * 12 + 9;
  const size_t letter = kSemitones.find(note.front());
  const int accidental = note.size() != 3 ? 0 : note[1] == '#' ? 1 : note[1] == 'b' ? -1 : 0;
  // The length must fit the accidental, so "C44" is refused.
  if (letter == kSemitones.npos || note.size() != (accidental ? 3 : 2) || !std::isdigit(note.back())) {
    throw std::invalid_argument("\"" + std::string(note) + "\" is not a note");
  }
  // "C4" gives 48, nine semitones below concert A at 57, and so about 261.6 Hz.
  const int semitone = (note.back() - '0') * 12 + static_cast<int>(letter) + accidental;
  return 440 * std::exp2((semitone - kConcertA) / 12.f);
}

Samples PlayNote(float frequency, float heldSeconds, const Instrument& instrument) {
  // By then a note is below a thousandth of its strength when let go, since exp(-7) is about
  // 0.0009.
  constexpr float kReleasesUntilSilent = 7;
  Samples samples(SampleCount(heldSeconds + kReleasesUntilSilent * instrument.release));
  const size_t held = SampleCount(heldSeconds);
  // At least one sample, as the attack is a divisor below.
  const float attack = std::max<size_t>(SampleCount(instrument.attack), 1);
  const float releaseFactor = std::exp(-1 / (instrument.release * kSampleRate));
  for (const auto& [ratio, gain] : instrument.partials) {
    if (frequency * ratio >= kSampleRate / 2.0) continue;  // It would alias.
    const double turn = 2 * std::numbers::pi * frequency * ratio / kSampleRate;
    // A partial at ratio 4 dies away twice as fast as one at ratio 1.
    const float decayFactor = std::exp(-std::sqrt(ratio) / (instrument.decay * kSampleRate));
    double strength = gain;
    for (size_t i = 0; i < samples.size(); ++i) {
      samples[i] += strength * std::min(i / attack, 1.f) * std::sin(turn * i);
      strength *= i < held ? decayFactor : decayFactor * releaseFactor;
    }
  }
  return samples;
}

}  // namespace

Samples PlayScore(std::string_view score, const Instrument& instrument, float step) {
  std::vector<std::string_view> words = SplitList(score, ' ');
  std::erase(words, "|");
  Samples samples;
  for (size_t start = 0, end = 0; start < words.size(); start = end) {
    // "A4 - -" is one note held for three steps; after a "." the dashes lengthen the rest.
    for (end = start + 1; end < words.size() && words[end] == "-";) ++end;
    if (words[start] == ".") continue;
    for (const std::string_view note : SplitList(words[start], '+')) {
      MixInto(samples, PlayNote(Frequency(note), (end - start) * step, instrument), SampleCount(start * step));
    }
  }
  return samples;
}
