#pragma once

#include "core/catalogues/screen_keys.h"
#include "data/player_data.h"
#include "ui/dialog.h"

/// The player's own profile: head picture and name with the ways to change them, privacy switches and statistics.
class PlayerDetailInfoUICtrl : public Dialog {
 public:
  static void Show();

  PlayerDetailInfoUICtrl() : Dialog(UITypeDefine::PlayerDetailInfoUI) {}

 private:
  void Start() override;
  void InitUI();
  void WireSwitch(const std::string& name, bool PlayerDeatilData::*setting);
  static void OnValueChange(bool PlayerDeatilData::*setting, bool on);
  void OnClickChangeHeadPic();
  void OnClickChangeName();

  Ref<Object> _baseInfo;
};
