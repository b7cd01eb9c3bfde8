#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

/// Gives every button and toggle of a screen its click, and can start and stop the music with the screen.
class UISoundCtrl : public Component {
 public:
  void Describe(Schema& schema) override;
  /// Wires the controls below it, inactive ones too. Calling it again adds only those that are new.
  void Init();

  /// Controls that stay silent.
  std::vector<Ref<Object>> exceptObjs;
  std::string backgroundSound = "background";
  bool isAutoPlayBackGroundSound = false;
  bool isAutoStopBackGroundSound = false;
  std::string buttonSound = "click";
  std::string toggleSound = "click";
  bool toggleIsOnlyOn = true;
  bool isAutoInit = true;

 private:
  void Start() override;
  void OnDestroy() override;

  Action<> m_OnClick;
  Action<bool> m_OnToggle;
};
