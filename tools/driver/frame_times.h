#pragma once

#include <ctime>
#include <vector>

/// How long each frame and its two halves took on one of the system's clocks, since `stats` last cleared them.
class FrameTimes {
 public:
  static FrameTimes& Elapsed();
  /// In the thread's CPU time, which leaves out the waits for the disk and for a free core.
  static FrameTimes& Cpu();

  void BeginFrame() { Lap(); }
  void EndLogic() { frameMs.push_back(logicMs.emplace_back(Lap())); }
  void EndDrawing() { frameMs.back() += drawMs.emplace_back(Lap()); }

  std::vector<float> logicMs;
  std::vector<float> drawMs;
  std::vector<float> frameMs;

 private:
  explicit FrameTimes(clockid_t clock) : m_Clock(clock) {}
  /// The milliseconds since the last call.
  float Lap();

  clockid_t m_Clock;
  double m_LastMs = 0;
};
