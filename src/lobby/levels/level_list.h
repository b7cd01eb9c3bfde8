#pragma once

#include "engine/widgets/image.h"
#include "engine/widgets/scroll_rect.h"
#include "lobby/levels/level_entrance.h"

/// The lobby's road of levels, classic and themed alike: child i of the list shows row i of the level table, and the
/// player's head picture stands on the last open one. A *position* counts the rows from 1.
class ClassBingoLevelCtrl : public LevelEntrance {
 public:
  void InitUI();
  /// Shows the locks and places the head picture by the stored open count.
  void InitClassLevelItems();
  /// Brings the stored open count up to the player's level, and returns whether that changed it.
  bool CheckNowOpenLevelCount();
  /// Scrolls the last open level to where the first one starts out.
  void JumpToNowPos();
  /// Celebrates the level that the last level-up opened, if there is one.
  void CheckHaveNewLevelOpen();
  void DoOpenItemAnimation(const Ref<Object>& item);

  void OnClickClassLevelItem(int index);
  bool CheckLevelIsOpen(int position) const;
  void DoDownLoadLevel(int position);
  void OnHeadPicChange();

 private:
  void Awake() override;
  void Start() override;
  void LayOutItem(int index, bool open);
  void CelebrateUnlock(int position);
  Ref<Object> ItemAt(int position) const { return classlevelList->ChildAt(position - 1); }
  /// The rows that have an item.
  int RowCount() const;

  Ref<ScrollRect> scrollRect;
  Ref<Object> classlevelList;
  Ref<Object> headPic;
  Ref<Image> headPicImage;
  bool _isInit = false;
  std::vector<GameLevelConfig> _levelConfigs;
  bool m_LaidOut = false;
};
