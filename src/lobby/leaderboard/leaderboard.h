#pragma once

#include <map>
#include <memory>

#include "core/catalogues/screen_keys.h"
#include "core/json.h"
#include "ui/dialog.h"
#include "ui/list/recycling_scroll.h"

/// The leaderboard: who has the most bingos today (board 1), this week (2) and this month (3).
class BesideTheLineListUICtrl : public Dialog, public IFixCountScrollDataCtrl {
 public:
  static std::string GetTimeString(int seconds);

  BesideTheLineListUICtrl() : Dialog(UITypeDefine::BesideTheListUI) {}

  bool CanCreateChild(int index) override { return CanUpdateChildItemDataIndex(index); }
  void CreateChildItem(int index, const Ref<Object>& row) override;
  bool CanUpdateChildItemDataIndex(int index) override;
  void UpdateChildItemDataIndex(int index, const Ref<Object>& row) override { SetObjIndex(index, row); }

 private:
  /// A reply of the server, as the memory cache keeps it.
  struct Board {
    /// The best first.
    std::vector<Json> players;
    /// The player's own place: {"Rank", "Score"}.
    Json self;
    /// Counted down while the board is shown.
    int secondsToRefresh = 0;
  };

  void Start() override;
  void OnClickMenuItem(int type);
  void ShowUiByShowType(int type);
  void SendGetRanListMessage(int type);
  void OnReciveRanklistMessage(const Json& reply);
  void SetObjIndex(int index, const Ref<Object>& row) const;
  void ShowOwnRow();
  bool CountDown();
  void ShowTime();

  /// The cache's key of each board, which outlives the screen.
  static inline std::map<int, int> s_CacheKeys;

  Ref<FixCountScrollRect> _scrollRect;
  int nowShowType = 1;
  std::shared_ptr<Board> nowShowData;
};

/// Lists the rewards of the ranks.
class BesideRewardTipUICtrl : public Dialog {
 public:
  BesideRewardTipUICtrl() : Dialog(UITypeDefine::TopRewardTipUI) {}

 private:
  void Start() override;
};
