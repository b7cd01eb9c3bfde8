#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <string>

#include "engine/base/delegate.h"

enum class Platform { Android, IPhone, Desktop, Editor };

/// The device the game believes it runs on, and what the game may ask of its host. The host (window, driver or
/// test) fills it in before the first scene is created.
struct Application {
  static Application& Get();

  bool IsPhone() const { return platform == Platform::Android || platform == Platform::IPhone; }

  Platform platform = Platform::Android;
  /// Read by worker threads too.
  std::atomic<bool> networkReachable = true;

  /// Kept between runs.
  std::filesystem::path persistentDataPath;
  std::filesystem::path temporaryCachePath;
  /// The compiled content that ships with the program; read-only.
  std::filesystem::path assetsPath;

  /// Switches and settings from the command line, by name.
  std::map<std::string, std::string> settings;

  int targetFrameRate = 30;
  bool keepScreenAwake = false;
  bool quitRequested = false;

  /// Services of the host.
  Action<const std::string&> openUrl;
  Action<const std::string&> setClipboard;
  Delegate<std::string()> getClipboard;

  /// Raised by the host when the user drops a file on the window.
  Event<const std::filesystem::path&> onFileDropped;
};
