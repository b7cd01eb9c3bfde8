#pragma once

#include "core/catalogues/screen_keys.h"
#include "core/json.h"
#include "data/tables/table_rows.h"
#include "ui/dialog.h"

/// Lists the goals of "TaskConfig" with today's progress, and once a day pays for having done them all.
class DailyChanllengeUiCtrl : public Dialog {
 public:
  DailyChanllengeUiCtrl() : Dialog(UITypeDefine::DailyChanllengeUI) {}

  /// Counts today's player events of the task's type. Nothing for a type that names no event.
  static std::optional<int> GetTaskProgress(const Json& taskItem);
  /// What a reward of diamonds comes to, whatever its count in the configuration.
  static int64_t DiamondsAt(int playerLevel);

 private:
  void Awake() override;
  void Start() override;
  void ReadConfig();
  void AddTask(int number, const Json& task);
  void ShowTotalProgress() const;

  std::vector<RewardItem> rewardData;
  std::vector<Json> taskItems;
  int _nowFinishCount = 0;
};
