#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <unordered_map>

#include "engine/draw/texture.h"

/// How long a kind of work on large textures takes for each pixel: as long as it took the last time for the same
/// texture, or for one not seen before about as long as for the others lately. So a frame can tell whether it has time
/// left for it. Nothing is expected until something is measured.
class Pace {
 public:
  using Duration = std::chrono::steady_clock::duration;

  Duration For(const Texture& texture, double pixels) const {
    const auto each = m_Each.find(texture.Id());
    const double perPixel = each == m_Each.end() ? m_Lately : each->second;
    return Duration(static_cast<Duration::rep>(perPixel * pixels));
  }

  void Measure(const Texture& texture, double pixels, Duration took) {
    const double perPixel = static_cast<double>(took.count()) / std::max(pixels, 1.0);
    // Half the last time and half the times before, so that a moment when the machine was busy is soon forgotten.
    m_Lately = m_Lately == 0 ? perPixel : (m_Lately + perPixel) / 2;
    if (m_Each.size() >= kMostKnown) m_Each.clear();
    m_Each[texture.Id()] = perPixel;
  }

 private:
  static constexpr size_t kMostKnown = 256;
  std::unordered_map<uint64_t, double> m_Each;
  double m_Lately = 0;
};
