#pragma once

#include "core/catalogues/screen_keys.h"
#include "data/history_records.h"
#include "data/tables/table_rows.h"
#include "ui/dialog.h"

/// The calendar of daily rewards. Collecting on consecutive days walks through it; a missed day starts it over.
class DailyBounsUICtrl : public Dialog {
 public:
  using Collections = RecordList<PlayerEventRcoder>;

  DailyBounsUICtrl() : Dialog(UITypeDefine::DailyBounsUI) {}

  static bool TodayCanReward();
  /// The player's collections, newest first.
  static Collections dailyBoundsDatas();
  /// Today's day of the calendar, from 0, whether it has been collected or not.
  int GetNowRewardIndex(const Collections& recoder) const;

 private:
  void Awake() override;
  void Start() override;
  void AddDay(int index, bool canCollect);
  void Collect();

  Ref<Object> _rewardList;
  std::vector<DaliyBounsReward> rewardData;
  int nowRewardIndex = -1;
};
