/*
 * Keeps the game's times as shared state that `Advance` moves once a frame. Only the wall clock's
 * values are atomic; the rest are plain variables without a lock.
 */
#include "engine/base/clock.h"

#include <algorithm>
#include <atomic>

namespace {

using WallDuration = std::chrono::system_clock::duration;

// After a stall the game carries on where it was, rather than jumping ahead.
constexpr double kLongestFrame = 1.0 / 3;

double gameTime = 0;
double realTime = 0;
float gameDelta = 0;
float realDelta = 0;
float timeScale = 1;
int64_t frames = 0;

std::atomic<bool> wallIsVirtual = false;
std::atomic<WallDuration::rep> wallOffset = 0;

}  // namespace

double Clock::Time() { return gameTime; }
float Clock::DeltaTime() { return gameDelta; }
double Clock::RealTime() { return realTime; }
float Clock::RealDeltaTime() { return realDelta; }
int64_t Clock::FrameCount() { return frames; }
void Clock::SetTimeScale(float scale) { timeScale = scale; }

void Clock::Advance(double seconds) {
  realDelta = static_cast<float>(seconds);
  // The cap comes before the scale: a stall of 2 seconds at scale 3 gives 1/3 * 3 = 1 second of
  // game time.
  gameDelta = static_cast<float>(std::min(seconds, kLongestFrame)) * timeScale;
  realTime += realDelta;
  gameTime += gameDelta;
  ++frames;
  if (wallIsVirtual) ShiftWall(seconds);
}

Clock::WallTime Clock::WallNow() {
  // A virtual wall counts from the epoch, so the offset is the whole time; otherwise it is added
  // to the system's.
  return (wallIsVirtual ? WallTime{} : std::chrono::system_clock::now()) + WallDuration{wallOffset.load()};
}

void Clock::UseVirtualWall(WallTime start) {
  // Stored before the flag, so a thread that sees the flag set also sees the start.
  wallOffset = start.time_since_epoch().count();
  wallIsVirtual = true;
}

void Clock::ShiftWall(double seconds) {
  wallOffset += std::chrono::round<WallDuration>(std::chrono::duration<double>(seconds)).count();
}
