#pragma once

#include "lobby/levels/level_entrance.h"

/// A list of the themed levels alone. The lobby keeps it hidden, since its road shows them too.
class SpecilBingoLevelCtrl : public LevelEntrance {
 public:
  void InitUI();
  void CreateLevelItem(int level);
  void OnClickLevel(int level);
  void OpenLevel(int level);
  bool CheckLevelIsOpen(int level) const;
  void DoDownLoadLevel(int level);
  void JumpToNowPos() {}

 private:
  void Awake() override;

  Ref<Object> m_ItemTemplate;
  Ref<Object> _levelItemParent;
  bool _isInit = false;
  std::vector<GameLevelConfig> specilLevelConfigs;
};
