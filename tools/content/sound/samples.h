#pragma once

#include <string>
#include <vector>

constexpr int kSampleRate = 22050;

/// Mono sound, with full scale at 1.
using Samples = std::vector<float>;

size_t SampleCount(float seconds);
float FromDecibels(float decibels);

/// Adds `layer`, starting at sample `start`; `mix` grows as needed.
void MixInto(Samples& mix, const Samples& layer, size_t start, float gain = 1);
/// Cuts the sound to `length` and lets the rest ring on over its beginning, so that it repeats without a seam.
void FoldIntoLoop(Samples& samples, size_t length);
/// Drops the inaudible end and fades out what is left.
void TrimTail(Samples& samples);
/// Brings the loudest tenth of a second to `decibels` (RMS, of full scale), or as near as it gets unclipped.
void Normalise(Samples& samples, float decibels);
/// A 16-bit WAV file.
std::string EncodeWav(const Samples& samples);
