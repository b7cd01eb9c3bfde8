#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/math.h"

/// The command line that the game and the driver share, and the start of the game from it.
struct Launch {
  enum class Host { Window, Driver };

  /// Of a flag given twice the last holds. Gives nothing after printing the answer to --help, and throws
  /// `std::runtime_error` for a flag or a value that it does not know.
  static std::optional<Launch> Parse(Host host, std::vector<std::string> arguments);
  /// A program's `main`: parses the flags, calls `run`, and turns an exception into one line and exit code 1.
  static int Main(Host host, int argc, char** argv, const std::function<void(const Launch&)>& run);

  /// Fills in `Application` and the seams. Throws when the assets or the data folder are unusable.
  void SetUpDevice() const;
  void OpenFirstScene() const;

  std::filesystem::path dataFolder;
  std::optional<uint64_t> seed;
  Vec2 screenSize{0};
  Platform platform = Platform::Android;
  std::string scene = "Scenes/Main";
  std::map<std::string, std::string> settings;
  bool offline = false;
  bool realtime = false;
};
