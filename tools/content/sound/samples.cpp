/*
 * Holds the arithmetic on sample buffers that sounds are built with: mixing, looping, trimming,
 * levelling and encoding. The functions keep no state between calls, and those that change a sound
 * do it in the caller's buffer.
 */
#include "sound/samples.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kHighestPeakDecibels = -2;
constexpr float kInaudibleDecibels = -54;
constexpr float kLoudnessWindowSeconds = 0.1f;
constexpr float kFadeOutSeconds = 0.01f;

float Peak(const Samples& samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

// Slides a window over the sound, adding the energy of each new sample and taking off that of the
// one that leaves. The sum is divided by the full window even when the sound is shorter, so half a
// window at a constant 1 counts as about 0.71.
float Loudness(const Samples& samples) {
  const size_t window = SampleCount(kLoudnessWindowSeconds);
  double energy = 0, most = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    energy += samples[i] * samples[i];
    if (i >= window) energy -= samples[i - window] * samples[i - window];
    most = std::max(most, energy);
  }
  return std::sqrt(most / window);
}

void AppendLittleEndian(std::string& bytes, uint32_t value, int width) {
  // The cast keeps the lowest byte, so 0x1234 at width 2 becomes 34 12. Negative samples arrive in
  // two's complement and keep their bits.
  for (int i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i));
}

}  // namespace

size_t SampleCount(float seconds) { return std::lround(std::max(seconds, 0.f) * kSampleRate); }

float FromDecibels(float decibels) { return std::pow(10.f, decibels / 20); }

void MixInto(Samples& mix, const Samples& layer, size_t start, float gain) {
  mix.resize(std::max(mix.size(), start + layer.size()));
  for (size_t i = 0; i < layer.size(); ++i) mix[start + i] += layer[i] * gain;
}

void FoldIntoLoop(Samples& samples, size_t length) {
  // With a length of 100, sample 250 is added to sample 50. `length` must not be 0 here; a sound
  // shorter than it is padded with silence.
  for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length);
}

void TrimTail(Samples& samples) {
  // The limit is about 0.002 of the peak. For a silent sound it is 0, and the loop then removes
  // everything.
  const float inaudible = Peak(samples) * FromDecibels(kInaudibleDecibels);
  while (!samples.empty() && std::abs(samples.back()) <= inaudible) samples.pop_back();
  const size_t fade = std::min(samples.size(), SampleCount(kFadeOutSeconds));
  // Counts back from the end, so the very last sample becomes 0.
  for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade;
}

void Normalise(Samples& samples, float decibels) {
  const float peak = Peak(samples);
  // Silence has no loudness to divide by.
  if (peak == 0) return;
  // With a peak of 1 and a loudness of 0.1, -16 dB asks for a gain of 1.58, but the peak limit
  // allows only 0.79.
  const float gain = std::min(FromDecibels(decibels) / Loudness(samples), FromDecibels(kHighestPeakDecibels) / peak);
  for (float& sample : samples) sample *= gain;
}

std::string EncodeWav(const Samples& samples) {
  // The 36 bytes are "WAVE" (4), the format chunk with its header (24) and the header of the data
  // chunk (8).
  constexpr int kSampleBytes = 2, kFormatBytes = 16, kHeaderBytesAfterSize = 36, kPcm = 1, kChannels = 1;
  const uint32_t dataBytes = samples.size() * kSampleBytes;
  std::string wav = "RIFF";
  AppendLittleEndian(wav, kHeaderBytesAfterSize + dataBytes, 4);
  wav += "WAVEfmt ";
  AppendLittleEndian(wav, kFormatBytes, 4);
  AppendLittleEndian(wav, kPcm, 2);
  AppendLittleEndian(wav, kChannels, 2);
  AppendLittleEndian(wav, kSampleRate, 4);
  AppendLittleEndian(wav, kSampleRate * kSampleBytes, 4);
  AppendLittleEndian(wav, kSampleBytes, 2);
  AppendLittleEndian(wav, kSampleBytes * 8, 2);
  wav += "data";
  AppendLittleEndian(wav, dataBytes, 4);
  // Samples must lie within -1 and 1, as they do after `Normalise`; 1 becomes 32767.
  for (const float sample : samples) AppendLittleEndian(wav, std::lround(sample * INT16_MAX), kSampleBytes);
  return wav;
}
