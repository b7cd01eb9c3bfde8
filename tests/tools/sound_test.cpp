/*
 * Renders one-sound recipes to WAV data and measures the samples: their number, pitch and peak
 * level. Render wraps a recipe in a file with one sine instrument and strips the header from the
 * result, and PeakDecibels turns samples into a level. Faulty recipes must fail with the file, the
 * line and the cause.
 */
#include "sound/sound.h"

#include <cstring>
#include <fstream>
#include <span>

#include "engine/base/element.h"
#include "sound/samples.h"
#include "support/engine_test.h"

namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

Samples Render(const std::string& sound) {
  constexpr size_t kHeaderBytes = 44;
  std::ofstream(TestFolder() / "sounds.xml") << "<Sounds><Instrument name='sine' decay='99'/>\n"
                                             << sound << "</Sounds>";
  const std::string wav = RenderSounds(TestFolder() / "sounds.xml").at(0).wav;
  std::vector<int16_t> samples((wav.size() - kHeaderBytes) / sizeof(int16_t));
  std::memcpy(samples.data(), wav.data() + kHeaderBytes, samples.size() * sizeof(int16_t));
  // The values keep their 16-bit range, which is why PeakDecibels divides by INT16_MAX.
  return {samples.begin(), samples.end()};
}

// Full scale gives 0 and half of it about -6. It needs at least one sample, since minmax has no
// result for an empty range.
float PeakDecibels(std::span<const float> samples) {
  const auto [least, most] = std::ranges::minmax(samples);
  return 20 * std::log10(std::max(-least, most) / INT16_MAX);
}

TEST(Sound, ANoteHasItsPitchAndALoopRingsOnOverItsStart) {
  const Samples loop =
      Render("<Sound name='a' loop='2'><Notes instrument='sine' step='.5' score='. . | A4 -'/></Sound>");
  ASSERT_EQ(loop.size(), SampleCount(2));
  int cycles = 0;
  // Two rests of half a second put the A4 into the second half of the loop. Counting upward zero
  // crossings over that one second gives its frequency, 440.
  for (size_t i = SampleCount(1) + 1; i < loop.size(); ++i) cycles += loop[i - 1] < 0 && loop[i] >= 0;
  EXPECT_NEAR(cycles, 440, 2);
  // The loop opens with rests, so it can only be as loud there as at its end if the note's tail is
  // laid over the start.
  EXPECT_NEAR(PeakDecibels(std::span(loop).first(100)), PeakDecibels(std::span(loop).last(100)), 1);
}

TEST(Sound, QuietAndLoudRecipesComeOutEvenAndNoneClips) {
  // One recipe is turned down by 40 dB and the other doubles its layer, yet both must peak within
  // half a decibel of each other.
  EXPECT_NEAR(PeakDecibels(Render("<Sound name='a'><Synth sox='.3 sine 500 gain -40'/></Sound>")),
              PeakDecibels(Render("<Sound name='a'><Synth sox='.3 sine 500'/><Synth sox='.3 sine 500'/></Sound>")),
              0.5);
  EXPECT_NEAR(PeakDecibels(Render("<Sound name='a' gain='20' effects='reverb'><Speech text='Bee, 7.'/></Sound>")), -2,
              0.1);
}

TEST(Sound, AFaultyRecipeIsReportedWithItsLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"<Notes instrument='sine' score='H4'/>", "H4"},
      {"<Notes instrument='harp' score='C4'/>", "harp"},
      {"<Notes instrument='sine' score='. .'/>", "silent"},
      {"<Synth sox='1 wobble'/>", "sox failed"},
  };
  for (const auto& [layer, complaint] : cases) {
    EXPECT_THAT([&] { Render("<Sound name='a'>" + layer + "</Sound>"); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("sounds.xml:2"), HasSubstr(complaint))));
  }
}

}  // namespace
