#pragma once

#include "engine/widgets/toggle.h"
#include "lobby/levels/level_list.h"
#include "lobby/levels/themed_level_list.h"

/// The part of the lobby that holds the lists of levels. Either of its play-type toggles shows the one road.
class BingoDatingLevelCtrl : public Component {
 public:
  static inline Ref<BingoDatingLevelCtrl> instance;

  void InitUIByType(GamePlayType type);
  void OnSelectGameTypeChange(int index, bool isOn);
  void JumpToNowPos();

  /// What a level shows while it is being downloaded.
  Ref<Object> downloadSlider;

 private:
  void Awake() override;
  void Start() override;

  Ref<SpecilBingoLevelCtrl> _specilLevelCtrl;
  Ref<ClassBingoLevelCtrl> _clasBingoLevelCtrl;
  Ref<Toggle> _specilBingoButton;
  Ref<Toggle> _classBinoButton;
  bool _isInitedUI = false;
  GamePlayType _nowPlayType = GamePlayType::None;
};
