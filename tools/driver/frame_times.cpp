/*
 * Both clocks share one scheme: a lap runs from the previous `Lap` on the same instance, so the
 * calls must follow frame order.
 */
#include "driver/frame_times.h"

#include <utility>

FrameTimes& FrameTimes::Elapsed() {
  static FrameTimes times(CLOCK_MONOTONIC);
  return times;
}

FrameTimes& FrameTimes::Cpu() {
  static FrameTimes times(CLOCK_THREAD_CPUTIME_ID);
  return times;
}

float FrameTimes::Lap() {
  timespec now;
  clock_gettime(m_Clock, &now);
  const double start = std::exchange(m_LastMs, now.tv_sec * 1e3 + now.tv_nsec / 1e6);
  return static_cast<float>(m_LastMs - start);
}
