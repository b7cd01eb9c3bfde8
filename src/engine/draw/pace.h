#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <unordered_map>

/// How long a kind of work takes for each pixel: as long as it took the last time for the same thing, so that a frame
/// can tell whether it has time left for it. Nothing is expected of what was never measured, unless a guess is asked
/// for: then about as long as for the other things lately.
class Pace {
 public:
  using Duration = std::chrono::steady_clock::duration;

  Duration For(uint64_t what, double pixels, bool guess = false) const {
    const auto each = m_Each.find(what);
    const double perPixel = each != m_Each.end() ? each->second : guess ? m_Lately : 0;
    return Duration(static_cast<Duration::rep>(perPixel * pixels));
  }

  /// Whether anything was measured yet, so that a guess tells something.
  bool Measured() const { return m_Lately > 0; }

  void Measure(uint64_t what, double pixels, Duration took) {
    const double perPixel = static_cast<double>(took.count()) / std::max(pixels, 1.0);
    // Half the last time and half the times before, so that a moment when the machine was busy is soon forgotten.
    m_Lately = m_Lately == 0 ? perPixel : (m_Lately + perPixel) / 2;
    if (m_Each.size() >= kMostKnown) m_Each.clear();
    m_Each[what] = perPixel;
  }

 private:
  static constexpr size_t kMostKnown = 1024;
  std::unordered_map<uint64_t, double> m_Each;
  double m_Lately = 0;
};
