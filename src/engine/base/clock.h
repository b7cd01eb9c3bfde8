#pragma once

#include <chrono>
#include <cstdint>

/// The three times of the game: game time, real time and the wall clock. Durations are in seconds.
namespace Clock {

using WallTime = std::chrono::system_clock::time_point;

/// Game time at the start of this frame, and how much of it the last frame took.
double Time();
float DeltaTime();
/// The same in real time, which is neither scaled nor capped after a stall.
double RealTime();
float RealDeltaTime();
int64_t FrameCount();

void SetTimeScale(float scale);
/// Starts the next frame, `seconds` of real time after the last.
void Advance(double seconds);

/// The date and time. Usable from any thread.
WallTime WallNow();
/// Detaches the wall clock from the system's: from `start` on it moves only with `Advance` and `ShiftWall`.
void UseVirtualWall(WallTime start);
void ShiftWall(double seconds);

}  // namespace Clock
