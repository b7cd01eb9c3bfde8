#pragma once

#include <source_location>

#include "driver/driver.h"
#include "driver/finder.h"
#include "engine/audio/audio.h"
#include "support/engine_test.h"

/// The steps of a player, as the driver's commands. A step that fails ends the test with the driver's error.
class Player {
 public:
  using Here = std::source_location;

  virtual ~Player() = default;

  /// The driver's answer to a line, whether it is ok or not.
  virtual Json TryCommand(const std::string& line) = 0;
  Json Command(const std::string& line, Here here = Here::current());

  void Step(double seconds, Here here = Here::current());
  void Until(const std::string& path, double seconds = 30, Here here = Here::current());
  void Tap(const std::string& path, Here here = Here::current());
  /// Waits for the object to appear and to take taps, as a dialog does only once it has opened, and taps it.
  void TapWhenReady(const std::string& path, double seconds = 30, Here here = Here::current());
  void Type(const std::string& text, Here here = Here::current());
  void Back(Here here = Here::current());
  std::string TextOf(const std::string& path, Here here = Here::current());
  bool IsShown(const std::string& path);
  void Shot(const std::string& file, Here here = Here::current());
};

/// A fixture that plays the real game in the test's own process, so its classes can be looked at and set up too.
///
///     TEST_F(Journey, QuitDialogCanBeDismissed) {
///       Boot();
///       TapWhenReady("QuitUI/Content/No");
///       Step(1);
///       EXPECT_FALSE(IsShown("QuitUI"));
///     }
class Journey : public testing::Test, public Player {
 public:
  /// Starts the game with the driver's flags and runs its first frame. The seed is 1 and the data folder the test's.
  /// Ads are off unless the flags set isCloseAds=false.
  /// The device is offline unless a flag names a server or a port. Without --realtime the wall clock starts at `wall`.
  void Boot(std::vector<std::string> flags = {}, Clock::WallTime wall = kNoon);
  /// The same without a first scene, for tests that build their own.
  void BootEmpty(std::vector<std::string> flags = {}, Clock::WallTime wall = kNoon);

  Json TryCommand(const std::string& line) override { return driver().Execute(line); }
  Driver& driver() { return m_Driver.value(); }

  /// Wednesday 10 June 2026, 12:00 UTC: no day ends by chance during a test.
  static constexpr Clock::WallTime kNoon{std::chrono::seconds{1781092800}};

  RecordingAudioOutput& audio = RecordingAudioOutput::Install();

 private:
  Launch m_Launch;
  std::optional<Driver> m_Driver;
};
