#pragma once

#include <optional>

#include "data/saved_events.h"
#include "engine/scene/component.h"

/// The map of the current classic level's small levels. Each button stands for an equal share of them, and the
/// player's head picture stands on the button reached so far.
class ClassLevelSelectCtrl : public Component {
 public:
  /// Opens the bet screen for the next small level after a moment, unless the player has opened it first.
  void CheckAutoOpenYazhu();

 private:
  void Awake() override;
  void Start() override;

  /// False when the level has no map.
  bool InitUI();
  void InitSelectLeveList(const Ref<Object>& levelList);
  void InitButton(const Ref<Object>& button, int index);
  void ShowHeadPic();
  void SetHeadPosByIndex(int index);
  /// Shows on the reached button how many of its small levels are done, if any are.
  void SetSpecilNumber(int nowPass);

  /// Moves the head picture on if the last round asked for that.
  void CheckLevelNewOpen();
  static std::optional<CanSaveEventItem> GetHaveRepeatSmallLevel();
  static bool HaveSmallLevelOpen();
  void DoReapeatPlaySamllLevel();
  void DoHaveSmallLevelOpen();
  void JumpToNextButton(int index);

  void OnClickLevelButton(int index);
  static bool CheckIsOpenLevel(int level, int nowPass);
  static void CloseUI();

  /// An index past the last button means the last button.
  Ref<Object> ButtonAt(int index) const;
  /// Where the head picture stands on a button, in the world.
  Vec3 StandOn(int index) const;
  void SetButtonText(int index, std::string text) const;

  Ref<Object> _headPic;
  Ref<Object> _levelButtons;
  int m_SmallLevelCount = 0;
  /// Small levels to a button.
  int smallLevelTimes = 1;
};
