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
  // One that the mixer refuses, and one that it once kept the stream of.
  const AudioClipRef broken[] = {AudioClip::FromBytes(std::string("RIFF\4\0\0\0WAVE", 12), "no format"),
                                 AudioClip::FromBytes(std::string("\0\0\0\0\0\0\0\n\1.", 10), "no WAV")};
  const auto inUse = [] { return mallinfo2().uordblks; };
  const size_t before = inUse();
  constexpr int kPlays = 2000;
  for (int i = 0; i < kPlays; ++i) {
    for (const AudioClipRef& clip : broken) Audio::PlayOnce(clip);
  }
  // A play that lost its stream kept 80 bytes.
  EXPECT_LT(inUse(), before + kPlays * 80 / 4);
  Audio::SetOutput(nullptr);
}

/// A WAV file of mono 16-bit samples whose data chunk claims `length` bytes.
std::string Wave(std::string_view rate, std::string_view length, std::string_view samples) {
  using namespace std::string_literals;
  return "RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0"s + std::string(rate) + "\x44\xac\0\0\2\0\x10\0data"s +
         std::string(length) + std::string(samples);
}

TEST(Audio, AWaveThatWouldGrowBeyondBoundsIsBroken) {
  using namespace std::string_literals;
  setenv("SDL_AUDIODRIVER", "dummy", true);
  static std::vector<std::string> warnings;
  Console::SetHook([](LogType, const std::string& text) { warnings.push_back(text); });
  Audio::SetOutput(Audio::OpenSoundCard());
  const std::string samples = "\1\0\2\0"s, rate = "\x22\x56\0\0"s;
  Audio::PlayOnce(AudioClip::FromBytes(Wave(rate, "\4\0\0\0"s, samples), "whole"));
  // The mixer would reserve the 4 GiB that the chunk claims before it read two samples.
  Audio::PlayOnce(AudioClip::FromBytes(Wave(rate, "\xff\xff\xff\xff", samples), "claims"));
  // At one sample a second, a file of 20 KiB became 780 MiB when the mixer brought it to its own rate.
  Audio::PlayOnce(AudioClip::FromBytes(Wave("\1\0\0\0"s, "\4\0\0\0"s, samples), "slow"));
  // The mixer would also decode other formats, which may grow as much.
  Audio::PlayOnce(AudioClip::FromBytes("OggS"s + std::string(40, '\0'), "other"));
  Audio::SetOutput(nullptr);
  EXPECT_THAT(warnings,
              ElementsAre(testing::AllOf(testing::HasSubstr("claims"), testing::HasSubstr("cut short")),
                          testing::AllOf(testing::HasSubstr("slow"), testing::HasSubstr("1 samples a second")),
                          testing::AllOf(testing::HasSubstr("other"), testing::HasSubstr("no WAV file"))));
}

TEST(Audio, AMissingSoundCardIsNoError) {
  setenv("SDL_AUDIODRIVER", "none-such", true);
  Audio::SetOutput(Audio::OpenSoundCard());
  const AudioOutput& output = Audio::Output();
  EXPECT_EQ(typeid(output), typeid(AudioOutput));
}

}  // namespace
