#include <malloc.h>

#include "engine/assets/built_in.h"
#include "engine/audio/audio_source.h"
#include "engine/base/console.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Audio, ALoopIsHeardUntilPausedOrDestroyed) {
  const RecordingAudioOutput& output = RecordingAudioOutput::Install();
  const Ref<AudioSource> source = Object::Create("Music")->Add<AudioSource>();
  source->clip = AudioClip::FromBytes("", "tune");
  source->Play();
  source->Play();
  EXPECT_THAT(output.Looping(), ElementsAre("tune"));

  source->SetPaused(true);
  EXPECT_THAT(output.Looping(), IsEmpty());
  source->SetPaused(false);
  EXPECT_THAT(output.Looping(), ElementsAre("tune"));
  source->object()->Destroy();
  EXPECT_THAT(output.Looping(), IsEmpty());
}

TEST(Audio, TheSoundCardPlaysRealClipsAndNamesBrokenOnes) {
  setenv("SDL_AUDIODRIVER", "dummy", true);
  static std::vector<std::string> warnings;
  Console::SetHook([](LogType, const std::string& text) { warnings.push_back(text); });
  Audio::SetOutput(Audio::OpenSoundCard());
  Audio::PlayOnce(AudioClip::FromBytes("RIFF", "torn"));
  const AudioClipRef click = BuiltIn::Load<AudioClip>("Sound/click");
  ASSERT_TRUE(click);
  for (int moreThanItsChannels = 50; moreThanItsChannels > 0; --moreThanItsChannels) Audio::PlayOnce(click);
  Audio::SetOutput(nullptr);
  EXPECT_THAT(warnings, ElementsAre(testing::HasSubstr("torn")));
}

TEST(Audio, ABrokenSoundLeavesNothingBehind) {
  setenv("SDL_AUDIODRIVER", "dummy", true);
  Console::SetHook([](LogType, const std::string&) {});
  Audio::SetOutput(Audio::OpenSoundCard());
  const AudioClipRef broken = AudioClip::FromBytes(std::string("\0\0\0\0\0\0\0\n\1.", 10), "broken");
  const auto inUse = [] { return mallinfo2().uordblks; };
  const size_t before = inUse();
  constexpr int kPlays = 4000;
  for (int i = 0; i < kPlays; ++i) Audio::PlayOnce(broken);
  // Each play that lost its stream kept 80 bytes.
  EXPECT_LT(inUse(), before + kPlays * 80 / 4);
  Audio::SetOutput(nullptr);
}

TEST(Audio, AWaveWhoseChunkClaimsMoreThanTheFileHoldsIsBroken) {
  setenv("SDL_AUDIODRIVER", "dummy", true);
  static std::vector<std::string> warnings;
  Console::SetHook([](LogType, const std::string& text) { warnings.push_back(text); });
  Audio::SetOutput(Audio::OpenSoundCard());
  // Mono 16-bit samples whose data chunk claims 4 GiB, which the mixer would reserve before reading two samples.
  const std::string header("RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x22\x56\0\0\x44\xac\0\0\2\0\x10\0data", 40);
  const std::string samples("\1\0\2\0", 4);
  Audio::PlayOnce(AudioClip::FromBytes(header + "\xff\xff\xff\xff" + samples, "claims"));
  Audio::PlayOnce(AudioClip::FromBytes(header + std::string("\4\0\0\0", 4) + samples, "whole"));
  Audio::SetOutput(nullptr);
  EXPECT_THAT(warnings, ElementsAre(testing::AllOf(testing::HasSubstr("claims"), testing::HasSubstr("cut short"))));
}

TEST(Audio, AMissingSoundCardIsNoError) {
  setenv("SDL_AUDIODRIVER", "none-such", true);
  Audio::SetOutput(Audio::OpenSoundCard());
  EXPECT_EQ(typeid(Audio::Output()), typeid(AudioOutput));
}

}  // namespace
