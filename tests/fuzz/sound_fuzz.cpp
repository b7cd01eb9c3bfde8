// Plays any bytes as a sound through the real sound card's decoder, on SDL's silent driver, as a sound from a
// downloaded pack is played. A broken sound is reported and not played; nothing may crash or leak.

#include <cstdlib>

#include "engine/audio/audio.h"
#include "fuzz.h"

namespace {

AudioOutput& SoundCard() {
  static const std::unique_ptr<AudioOutput> card = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<AudioOutput> opened = Audio::OpenSoundCard();
    FUZZ_EXPECT(opened);
    return opened;
  }();
  return *card;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const AudioClipRef clip = AudioClip::FromBytes(FuzzBytes(data, size), "fuzz");
  AudioOutput& card = SoundCard();
  card.Play(1, clip, 1, false);
  card.Stop(1);
  return 0;
}
