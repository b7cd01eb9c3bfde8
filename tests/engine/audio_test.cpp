#include "engine/audio/audio_source.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Audio, ALoopIsHeardUntilMutedPausedOrDestroyed) {
  const RecordingAudioOutput& output = RecordingAudioOutput::Install();
  const Ref<AudioSource> source = Object::Create("Music")->Add<AudioSource>();
  source->clip = AudioClip::FromBytes("", "tune");
  source->Play();
  source->Play();
  EXPECT_THAT(output.Looping(), ElementsAre("tune"));

  for (const auto silence : {&AudioSource::SetMuted, &AudioSource::SetPaused}) {
    (*source.*silence)(true);
    EXPECT_THAT(output.Looping(), IsEmpty());
    (*source.*silence)(false);
    EXPECT_THAT(output.Looping(), ElementsAre("tune"));
  }
  source->object()->Destroy();
  EXPECT_THAT(output.Looping(), IsEmpty());
}

TEST(Audio, AMissingSoundCardIsNoError) {
  setenv("SDL_AUDIODRIVER", "none-such", true);
  Audio::SetOutput(Audio::OpenSoundCard());
  EXPECT_EQ(typeid(Audio::Output()), typeid(AudioOutput));
}

}  // namespace
