#pragma once

#include <cstdint>

/// The one random generator of the game, so that one seed and one input give one run. Main thread only.
namespace Random {

void Seed(uint64_t seed);
/// A draw from [low, high); `low` when that range is empty.
int Range(int low, int high);
/// A draw from [low, high].
float Range(float low, float high);

}  // namespace Random
