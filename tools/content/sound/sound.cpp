/*
 * Turns a file of sound recipes into WAV files. The elements are handled from top to bottom, so an
 * instrument must stand above the sounds that use it. Each layer of a sound comes from flite, sox
 * or the note player, gets its own effects and level, and is mixed in at its time. The mix then
 * passes through effects, trimming, looping and a last levelling, in that order.
 */
#include "sound/sound.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/base/parse.h"
#include "expand.h"
#include "program.h"
#include "sound/notes.h"
#include "source_file.h"

namespace {

/// How loud every sound is at its loudest, before its own "gain".
constexpr float kStandardDecibels = -16;
/// Effects get a quiet signal, so that sox cannot clip it, and silence to ring on in.
constexpr float kEffectInputDecibels = -30;
constexpr float kEffectTailSeconds = 1.5f;

using Instruments = std::map<std::string, Instrument>;

// The fallback stands in for a missing attribute only; one that is present is parsed, whatever it
// holds.
float Number(const Element& element, std::string_view name, float fallback) {
  return element.Find(name) ? ParseFloat(element.Value(name)) : fallback;
}

Instrument ReadInstrument(const Element& element) {
  Instrument instrument{
      {}, Number(element, "attack", 0.004f), Number(element, "decay", 0.4f), Number(element, "release", 0.1f)};
  // The default is a single sine at the note's own frequency; "1 1,2 0.5" adds the octave at half
  // the gain. The text is kept in a variable because the pieces are views into it.
  const std::string partials = element.Value("partials", "1 1");
  for (const std::string_view partial : SplitList(partials, ',')) {
    const Vec4 numbers = ParseVector(partial);
    instrument.partials.push_back({numbers.x, numbers.y});
  }
  return instrument;
}

/// Runs sox on what `input` describes and returns the result in our own format.
Samples Sox(std::string_view input, std::string_view bytes, std::string_view effects, const std::string& where) {
  // -R: the same noise on every build.
  const std::string command = fmt::format("sox -R {} -t f32 -c 1 -r {} - {}", input, kSampleRate, effects);
  // No shell is involved: the command is cut at its spaces, so quotes group nothing and no single
  // argument can contain a space.
  const auto words = SplitList(command, ' ');
  const std::string output = RunProgram({words.begin(), words.end()}, bytes, where);
  // sox writes raw 32-bit floats, so four bytes make one sample.
  Samples samples(output.size() / sizeof(float));
  std::copy_n(output.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
  return samples;
}

Samples WithEffects(Samples samples, const Element& element) {
  if (!element.Find("effects")) return samples;
  // The level from before is lost here, which does not matter because `Render` normalises after
  // both of its uses of effects.
  Normalise(samples, kEffectInputDecibels);
  samples.resize(samples.size() + SampleCount(kEffectTailSeconds));
  return Sox(fmt::format("-t f32 -c 1 -r {} -", kSampleRate),
             {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)}, element.Value("effects"),
             element.where);
}

Samples Speak(const Element& speech) {
  // flite gets the text as an argument and no input. Writing to /dev/stdout puts its WAV into the
  // stream that `RunProgram` returns.
  const std::string wav = RunProgram({"flite", "-voice", speech.Value("voice", "slt"), "--setf",
                                      fmt::format("duration_stretch={}", Number(speech, "stretch", 1)), "-t",
                                      speech.Value("text"), "-o", "/dev/stdout"},
                                     {}, speech.where);
  // The voice starts with a pause, which would make it late.
  return Sox("-t wav -", wav, "gain -6 silence 1 0.005 0.3%", speech.where);
}

Samples PlayLayer(const Element& layer, const Instruments& instruments) {
  if (layer.tag == "Speech") return Speak(layer);
  if (layer.tag == "Synth")
    return Sox(fmt::format("-r {} -n", kSampleRate), {}, "synth " + layer.Value("sox"), layer.where);
  // The errors here carry no place; `Blaming` adds that of the layer.
  if (layer.tag != "Notes") throw std::invalid_argument(fmt::format("<{}> is not a kind of layer", layer.tag));
  const auto instrument = instruments.find(layer.Value("instrument"));
  if (instrument == instruments.end()) {
    throw std::invalid_argument(fmt::format("unknown instrument \"{}\"", layer.Value("instrument")));
  }
  return PlayScore(layer.Value("score"), instrument->second, Number(layer, "step", 0.1f));
}

/// Runs `read`, and blames `element` for a value that it cannot use.
auto Blaming(const Element& element, auto read) {
  try {
    return read();
  } catch (const std::invalid_argument& error) {
    throw ContentError(element.where, error.what());
  }
}

RenderedSound Render(const Element& sound, const Instruments& instruments) {
  if (sound.tag != "Sound" || sound.Value("name").empty()) throw std::invalid_argument("expected <Sound name=...>");
  Samples mix;
  for (const Element& layer : sound.children) {
    Blaming(layer, [&] {
      Samples samples = WithEffects(PlayLayer(layer, instruments), layer);
      // Layers are brought to one level before their gain is applied, so gains compare layers
      // however loud their sources were. A gain of -6 halves the amplitude, roughly.
      Normalise(samples, kStandardDecibels);
      MixInto(mix, samples, SampleCount(Number(layer, "at", 0)), FromDecibels(Number(layer, "gain", 0)));
    });
  }
  mix = WithEffects(std::move(mix), sound);
  // Trimming must come before the loop is folded: a fade at the end of a finished loop would be
  // heard as a gap at its seam.
  TrimTail(mix);
  // `TrimTail` leaves nothing of a silent sound, which is how it is noticed.
  if (mix.empty()) throw std::invalid_argument("the sound is silent");
  // No loop, or one that rounds to 0 samples, leaves the sound as it is. A loop of 2 seconds is
  // 44100 samples, so a sound of 50000 lays its last 5900 over its beginning.
  if (const size_t loop = SampleCount(Number(sound, "loop", 0))) FoldIntoLoop(mix, loop);
  // Comes last because folding adds samples together and so changes peak and loudness. A gain of
  // -4 aims at -20 dB.
  Normalise(mix, kStandardDecibels + Number(sound, "gain", 0));
  return {sound.Value("name"), EncodeWav(mix)};
}

}  // namespace

std::vector<RenderedSound> RenderSounds(const std::filesystem::path& recipes) {
  Instruments instruments;
  std::vector<RenderedSound> sounds;
  const Element root = Expand(Element::Parse(ReadSource(recipes), recipes.string()));
  for (const Element& element : root.children) {
    Blaming(element, [&] {
      if (element.tag == "Instrument") {
        // A later instrument with the same name replaces the earlier one for the sounds below it.
        instruments[element.Value("name")] = ReadInstrument(element);
      } else {
        sounds.push_back(Render(element, instruments));
      }
    });
  }
  return sounds;
}
