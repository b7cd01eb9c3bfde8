/*
 * Brings the game up on its first frame. Values travel from this component's fields and the
 * application's settings into `AppConst`, and the later steps read them there, so `ApplySettings`
 * has to come first. Stored data is wiped, if asked for, before the managers and the connection
 * start, and the start screen is opened last.
 */
#include "startup/start_main.h"

#include <fmt/core.h>

#include "core/log.h"
#include "core/util.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "data/record_store.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "engine/base/preferences.h"
#include "engine/scene/schema.h"
#include "net/network_manager.h"
#include "startup/resource_pipeline.h"
#include "startup/save_watch.h"
#include "store/ads/ads_manager.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(StartMain);

namespace {

// Hands each setting to `take`. Whatever `take` throws is thrown again with the setting's name in
// front, and the settings after it are not visited.
template <class Take>
void ForEachSetting(Take take) {
  for (const auto& [name, value] : Application::Get().settings) {
    try {
      take(name, value);
    } catch (const std::exception& error) {
      throw std::runtime_error(fmt::format("the setting {}: {}", name, error.what()));
    }
  }
}

void WipeStoredData() {
  Preferences::DeleteAll();
  GameDataBaseManger::instance().Clearn();
  AccountDataManager::Clearn();
}

}  // namespace

void StartMain::Describe(Schema& schema) {
  schema.Choice("channel", channel, {"Amazon", "Google", "AppleStore", "None"});
  schema.Field("isLocal", isLocal).Field("isClearnData", isClearnData).Field("isStartGame", isStartGame);
  schema.Field("isOpenLevel", isOpenLevel).Field("debugMode", debugMode).Field("isCloseAds", isCloseAds);
  schema.Field("appinPurchDebugMode", appinPurchDebugMode).Field("isOpenLog", isOpenLog);
  schema.Field("isBundleModel", isBundleModel).Field("isUpdateModel", isUpdateModel);
}

void StartMain::ApplySettings() {
  // The flag goes up before the work is done, so a call that follows a failed one does nothing
  // either.
  if (std::exchange(m_SettingsApplied, true)) return;
  const Schema switches = Schema::Of(*this);
  // The first pass takes only the names listed in `Describe` and reads their values into this
  // component's fields. Other names are left for the second pass.
  ForEachSetting([&](const std::string& name, const std::string& value) {
    if (const Schema::Entry* field = switches.FindField(name)) field->read(field->address, value, {*object(), nullptr});
  });
  // Copied between the passes, so that a setting which names an `AppConst` value directly is
  // applied after the switches and wins over them.
  CopySwitches();
  ForEachSetting([&](const std::string& name, const std::string& value) {
    const bool known = switches.FindField(name) || AppConst::Set(name, value) || Setting::Exists(name);
    if (!known) throw std::invalid_argument("there is no such setting");
  });
  // Comes last, because either pass may have changed what it reads.
  if (AppConst::IsLocal) AppConst::ServerIp = AppConst::localServerIp;
}

void StartMain::CopySwitches() const {
  AppConst::IsLocal = isLocal;
  AppConst::Channel = channel;
  AppConst::IsOpenLevel = isOpenLevel;
  AppConst::DebugMode = debugMode;
  AppConst::IsCloseAds = isCloseAds;
  AppConst::IsIAPTestMode = appinPurchDebugMode;
  AppConst::IsOpenLog = isOpenLog;
  AppConst::BundleMode = isBundleModel;
  AppConst::UpdateMode = isUpdateModel;
  AppConst::IsClearnData = isClearnData;
}

void StartMain::Start() {
  ApplySettings();
  if (AppConst::IsClearnData) WipeStoredData();
  // Tidying up is not essential, so it runs guarded and a failure does not hold up the start.
  Guarded("tidying up", [] { Files::RemoveLeftovers(Util::persistentDataPath()); });

  Application& application = Application::Get();
  if (application.IsPhone()) {
    application.targetFrameRate = AppConst::GameFrameRate;
    application.keepScreenAwake = true;
  }
  PlayerGlobalData::localToWorldRate = object()->WorldScale();

  InitManager();
  InitNetwork();
  StartRoutine(WatchSaving());
  StartRoutine(WatchForUnreadableSaves());
  // With the switch off, the managers, the connection and both watches are running all the same.
  if (!isStartGame) return;
  // Started from the callback that receives the opened screen, so that the screen can already be
  // listening for the pipeline's messages.
  const auto startPipeline = [](Ref<Object>) { GameManager::instance().Init(); };
  UIManager::instance().OpenUI(UITypeDefine::GameResUpdateUI, startPipeline, true);
}

void StartMain::InitManager() {
  AdsSuperManager::instance().Init();
  const bool onPhone = Application::Get().IsPhone();
  Guarded("the log file", [&] { LogManger::instance().Init(onPhone, onPhone); });
}

void StartMain::InitNetwork() { NetworkManager::instance().SendConnect(); }
