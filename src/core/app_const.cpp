/*
 * Holds the run's configuration and builds the download address and data folders from it. Set
 * changes a field by its textual name, trying switches, texts and ports in turn before the two
 * special names. Setting covers texts that belong to other code: each object registers its name
 * when constructed and looks for an override whenever it is read.
 */
#include "core/app_const.h"

#include <fmt/core.h>

#include <map>
#include <set>

#include "core/util.h"
#include "engine/base/application.h"
#include "engine/base/parse.h"

namespace {

// Must follow the order of GameChannel: ToString uses the value as an index, and Set turns a
// position found here back into a value.
constexpr std::string_view kChannelNames[] = {"Amazon", "Google", "AppleStore", "None"};
constexpr int kDefaultHttpPort = 80;

int ParsePort(std::string_view text) {
  // Checked in 64 bits before narrowing, so 70000 is refused rather than wrapped into a different
  // port.
  const int64_t port = ParseInteger(text);
  if (port < 1 || port > UINT16_MAX) throw std::invalid_argument(fmt::format("{} is not a port", text));
  return static_cast<int>(port);
}

template <class T>
T* FieldNamed(std::string_view name, const std::map<std::string_view, T*>& fields) {
  const auto found = fields.find(name);
  // A null result lets Set go on to the next table.
  return found == fields.end() ? nullptr : found->second;
}

std::set<std::string_view>& SettingNames() {
  // Settings are built during static initialization, whose order across source files is not fixed.
  // A static local exists from its first use, whichever file comes first. It stores views, so the
  // names must outlive it, as string literals do.
  static std::set<std::string_view> names;
  return names;
}

}  // namespace

std::string ToString(GameChannel channel) { return std::string(kChannelNames[static_cast<int>(channel)]); }

std::string AppConst::AppVersion = "1.0.0";
const DateTime AppConst::BuildTime = DateTime::FromDate(2019, 2, 26);
std::string AppConst::localServerIp = "127.0.0.1";
std::string AppConst::ServerIp = "bingo.example.com";
std::string AppConst::WebHost = "http://www.example.com";

// Put together at each call, because Set can change AppVersion; version 1.0.0 gives a path ending
// in "GameRes/1.0.0/".
std::string AppConst::ResWebPath() { return "Corvantis/GameRes/" + AppVersion + "/"; }

std::string AppConst::ResUpdateUrl() {
  const std::string host =
      FileServerPort == kDefaultHttpPort ? ServerIp : fmt::format("{}:{}", ServerIp, FileServerPort);
  return fmt::format("http://{0}/{1}", host, Channel == GameChannel::AppleStore ? ResIosPath : ResWebPath());
}

// Nothing is put between the parts, so persistentDataPath has to end in a separator.
std::string AppConst::ResDir() { return Util::persistentDataPath() + "GameRes/"; }
std::string AppConst::DataDir() { return Util::persistentDataPath() + "GameData/"; }
std::string AppConst::DownloadDir() { return Util::persistentDataPath() + "GameDownload/"; }
std::string AppConst::CacheDir() { return Util::persistentDataPath() + "GameCache/"; }
std::string AppConst::TempDir() { return Util::persistentDataPath() + "GameTemp/"; }

bool AppConst::Set(std::string_view name, std::string_view value) {
  const std::map<std::string_view, bool*> switches = {
      {"IsLocal", &IsLocal},           {"DebugMode", &DebugMode},
      {"IsCloseAds", &IsCloseAds},     {"IsIAPTestMode", &IsIAPTestMode},
      {"IsOpenLevel", &IsOpenLevel},   {"IsOpenLog", &IsOpenLog},
      {"IsClearnData", &IsClearnData}, {"UpdateMode", &UpdateMode},
      {"BundleMode", &BundleMode}};
  const std::map<std::string_view, std::string*> texts = {
      {"AppVersion", &AppVersion}, {"localServerIp", &localServerIp}, {"ServerIp", &ServerIp}, {"WebHost", &WebHost}};
  // Two of the ports have a second, shorter name that leads to the same field.
  const std::map<std::string_view, int*> ports = {{"ServerPort", &ServerPort},
                                                  {"WebrServerPort", &WebrServerPort},
                                                  {"port", &ServerPort},
                                                  {"httpPort", &WebrServerPort},
                                                  {"filePort", &FileServerPort}};

  if (bool* flag = FieldNamed(name, switches)) {
    *flag = ParseBool(value);
  } else if (std::string* text = FieldNamed(name, texts)) {
    *text = value;
  } else if (int* port = FieldNamed(name, ports)) {
    *port = ParsePort(value);
  } else if (name == "server") {
    // One name sets both addresses, so the choice made by IsLocal no longer changes the server.
    ServerIp = localServerIp = value;
  } else if (name == "Channel") {
    Channel = static_cast<GameChannel>(ParseChoice(value, kChannelNames));
  } else {
    return false;
  }
  return true;
}

Setting::Setting(const char* name, const char* fallback) : m_Name(name), m_Fallback(fallback) {
  SettingNames().insert(name);
}

std::string Setting::Value() const {
  // Looked up at each call, so overrides filled in after the object was built still count. An
  // override that is present wins even if it is empty.
  const auto& given = Application::Get().settings;
  const auto found = given.find(m_Name);
  return found == given.end() ? m_Fallback : found->second;
}

bool Setting::Exists(std::string_view name) { return SettingNames().contains(name); }
