#pragma once

#include "core/app_const.h"
#include "engine/scene/component.h"

/// The game's entry, in the first scene. On its first frame it applies its switches, starts the managers and the
/// connection, and opens the start screen.
class StartMain : public Component {
 public:
  void Describe(Schema& schema) override;

  /// Fills in `AppConst` from the switches and the command line's settings, once. Throws for an unknown setting and for
  /// a value that does not fit, naming the setting.
  void ApplySettings();

 private:
  void Start() override;
  void CopySwitches() const;
  static void InitManager();
  static void InitNetwork();

  GameChannel channel = GameChannel::None;
  bool isLocal = true;
  bool isClearnData = false;
  /// Off, no screen opens.
  bool isStartGame = true;
  bool isOpenLevel = false;
  bool debugMode = false;
  bool isCloseAds = false;
  bool appinPurchDebugMode = false;
  bool isOpenLog = true;
  bool isBundleModel = false;
  bool isUpdateModel = false;
  bool m_SettingsApplied = false;
};
