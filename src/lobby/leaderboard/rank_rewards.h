#pragma once

#include "core/json.h"
#include "core/singleton.h"
#include "data/tables/table_rows.h"

/// Asks the server, once in a run, which finished leaderboards owe the player a reward, and shows those in turn.
class RankRewardManager : public SingleSysObj<RankRewardManager> {
 public:
  void CheckGetRankReward();
  /// The rewards of a rank on a board; empty when it earns none.
  static std::vector<RewardItem> GetRewardItem(int rank, int type);

 private:
  void Init() override;
  void OnRecveGetRankRewardMessage(const Json& reply);
  static void ShowReward(int rank, int topType, const std::string& title);

  bool ischeckRankReward = false;
};
