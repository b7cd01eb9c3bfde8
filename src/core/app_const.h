#pragma once

#include <string>
#include <string_view>

#include "core/date_time.h"

/// The store that a build is made for.
enum class GameChannel { Amazon, Google, AppleStore, None };
std::string ToString(GameChannel channel);

/// The switches, addresses and folders of this run. `StartMain` sets them once; after that any thread may read them.
struct AppConst {
  AppConst() = delete;

  static std::string AppVersion;
  static const DateTime BuildTime;
  static inline GameChannel Channel = GameChannel::None;

  /// Use `localServerIp` in place of the public server.
  static inline bool IsLocal = false;
  static inline bool DebugMode = false;
  static inline bool IsCloseAds = false;
  static inline bool IsIAPTestMode = false;
  /// Every level counts as unlocked.
  static inline bool IsOpenLevel = false;
  static inline bool IsOpenLog = true;
  /// Wipe all stored data at the start.
  static inline bool IsClearnData = false;
  /// Fetch newer resource packs at the start.
  static inline bool UpdateMode = false;
  /// Load from resource packs rather than from the built-in resources.
  static inline bool BundleMode = false;

  static std::string localServerIp;
  static std::string ServerIp;
  static inline int ServerPort = 23657;
  static inline int WebrServerPort = 33218;
  static inline int FileServerPort = 80;
  /// Scheme and host of the app version check.
  static std::string WebHost;

  static constexpr int GameFrameRate = 30;
  static constexpr char AppName[] = "Lumenfold";
  static constexpr char ExtName[] = ".pakvex";
  static constexpr char AssetDir[] = "StreamingAssets";
  static constexpr char ResIosPath[] = "Corvantis/IosGameRes/";

  // Each of these ends in "/".
  static std::string ResWebPath();
  static std::string ResUpdateUrl();
  static std::string ResDir();
  static std::string DataDir();
  static std::string DownloadDir();
  static std::string CacheDir();
  static std::string TempDir();

  /// Sets a switch or an address by the name of its field. Returns false for an unknown name, and throws
  /// `std::invalid_argument` for a value that does not fit.
  static bool Set(std::string_view name, std::string_view value);
};

/// A deployment text (a link, a store key, an ad identifier) with a harmless default, which `--set NAME=VALUE`
/// overrides. Define it at namespace scope beside its user.
class Setting {
 public:
  Setting(const char* name, const char* fallback);
  std::string Value() const;
  static bool Exists(std::string_view name);

 private:
  const char* m_Name;
  const char* m_Fallback;
};
