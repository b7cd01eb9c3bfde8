/*
 * Both draws advance one shared generator, so their order affects later results.
 */
#include "engine/base/random.h"

#include <random>

namespace {
std::mt19937_64 generator{std::random_device{}()};
}

void Random::Seed(uint64_t seed) { generator.seed(seed); }

int Random::Range(int low, int high) {
  // The distribution includes its upper end, hence `high - 1`: (0, 3) gives 0 to 2.
  return high <= low ? low : std::uniform_int_distribution<int>(low, high - 1)(generator);
}

float Random::Range(float low, float high) {
  return low + (high - low) * std::generate_canonical<float, 24>(generator);
}
