#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "core/json.h"
#include "driver/arguments.h"
#include "engine/base/clock.h"
#include "engine/display.h"
#include "startup/launch.h"

/// Runs the real game without a window, at 30 frames a second of virtual time, and obeys commands.
class Driver {
 public:
  static constexpr double kFrameTime = 1.0 / 30;

  /// Gives the members of its answer (or null), and throws to fail.
  using Command = Json (*)(Driver& driver, Arguments& arguments);
  /// Any file of this folder can add commands:
  ///
  ///     const bool kAdded = Driver::AddCommands({{"player", Player}, {"store", Store}});
  static bool AddCommands(std::initializer_list<std::pair<const char*, Command>> commands);

  /// Sets up the device. The game starts with `launch.OpenFirstScene()`.
  explicit Driver(const Launch& launch);
  Driver(const Driver&) = delete;
  ~Driver();

  /// Answers {"ok":true,...} or {"ok":false,"error":"..."}, with "quit":true once the game has asked to end.
  Json Execute(std::string_view line);

  void RunFrames(int count = 1);
  void RunSeconds(double seconds);
  /// The screen as it is now.
  const Bitmap& Draw();
  /// The screen as the player sees it: while every frame is drawn, the last frame as it was drawn. Drawn again in the
  /// same frame, the display would take the frame for a new screen, and a picture that zooms would come out as if at
  /// rest, in this frame and in the next.
  const Bitmap& Seen();

  bool drawsEveryFrame = false;

  // What a desktop would have received.
  std::string clipboard;
  std::vector<std::string> openedUrls;

 private:
  void KeepPace();

  Display m_Display;
  /// The frame last drawn by `RunFrames`.
  int64_t m_FrameDrawn = -1;
  bool m_Realtime;
  std::chrono::steady_clock::time_point m_NextFrame;
};
