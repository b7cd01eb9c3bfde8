#pragma once

#include <vector>

#include "engine/input/input.h"

/// The levels of the current play type as pages of room buttons ("Prefabs/LevelPager"), turned by a swipe or by the
/// arrows. It takes the drags that start on it, so that a swipe does not also tap a room.
class DaTingPlayerLevelCtrl : public Component, public DragHandler {
 public:
  static inline Ref<DaTingPlayerLevelCtrl> instance;

  /// The player's level as a page from 1 and a place on it from 0, for pages of `bigLevelHaveSmallLevelCount`.
  static int GetNowHeadPicPage();
  static int GetNowHeadPicLevel();
  /// The number of levels before a page.
  static int GetNowStartLevel(int page) { return std::max(page - 1, 0) * kLevelsPerPage; }
  /// Every page is of the one kind, with as many rooms.
  static int GetTypeByPage(int /*page*/) { return 0; }
  static int GetPageItemCountByType(int /*type*/) { return kLevelsPerPage; }

  /// Whether swipes count.
  bool canChangePage = true;

 private:
  static constexpr int kLevelsPerPage = 8;
  static constexpr int _maxPage = 3;

  /// A page object, with what it shows.
  struct LevelPage {
    Ref<Object> obj;
    int levelCount = kLevelsPerPage;
    int levelType = 0;
  };

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Unless the last turn is still sliding.
  void Turn(int step);
  void ShowPage(int page);
  /// Makes a page object, pooled or new, the shown one, at a point of the world.
  void BringInPage(Vec3 position);
  /// A pooled page of the type, or a new one.
  LevelPage FetchPage(int type);
  static void InitLevelItem(const Ref<Object>& item, int level);
  /// The level of a button of the shown page.
  int LevelAt(int index) const { return GetNowStartLevel(_nowPage) + index + 1; }

  void OnLevelClick(int index) const;
  static bool CheckLevelIsOpen(int /*level*/) { return true; }

  /// The page that the next pager starts on.
  static inline int _lastPage = 1;

  int _nowPage = 1;
  Ref<Object> _levelList;
  LevelPage m_ShownPage;
  std::vector<LevelPage> _canUsePageObj;
  Vec2 _preeDowPos{0};
  bool _isWaitPreeUp = false;
  /// Seconds since the last turn.
  float opretionRate = 0;
};
