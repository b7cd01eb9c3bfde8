/*
 * Asks the server which finished leaderboards still owe a reward and shows a popup for each. The
 * reply carries a sent flag and a rank for each period, and the reward table turns rank and board
 * type into rewards.
 */
#include "lobby/leaderboard/rank_rewards.h"

#include "data/player_data.h"
#include "data/tables/game_tables.h"
#include "lobby/rewards/reward_list_popup.h"
#include "net/network_manager.h"
#include "net/replies.h"

namespace {

constexpr int kUnranked = -1;

// Ties a board type to the reply's two fields for it and to the popup's title.
struct Period {
  int topType;
  const char* sentKey;
  const char* rankKey;
  const char* title;
};
constexpr Period kPeriods[] = {{1, "Issenddaily", "Dailyrank", "Daily Top Reward"},
                               {2, "Issendweek", "Weekrank", "Weekly Top Reward"},
                               {3, "Issendmonth", "Monthrank", "Monthly Top Reward"}};

}  // namespace

void RankRewardManager::Init() {
  ListenToServer(BingoNetPrt::PlayerGetRankRward, BindTo(this, &RankRewardManager::OnRecveGetRankRewardMessage));
}

void RankRewardManager::CheckGetRankReward() {
  if (ischeckRankReward || !PlayerData::i().isLogin) return;
  NetworkManager::instance().SendStringMessage(BingoNetPrt::PlayerGetRankRward);
}

// Both ends of a row's range count: a row from 4 to 10 covers rank 4 as well as 10. Rank -1 also
// matches a row whose rankmax is -1, whatever its rankmin.
std::vector<RewardItem> RankRewardManager::GetRewardItem(int rank, int type) {
  const TopRewardData* covering =
      TableDataMannager::instance().GetTableOneRowData<TopRewardData>([=](const TopRewardData& row) {
        const bool isForUnranked = rank == kUnranked && row.rankmax == kUnranked;
        return row.type == type && (isForUnranked || (row.rankmin <= rank && rank <= row.rankmax));
      });
  return covering ? covering->rewards : std::vector<RewardItem>();
}

void RankRewardManager::OnRecveGetRankRewardMessage(const Json& reply) {
  // Set by a failed reply as well, so once an answer of either kind arrives, CheckGetRankReward
  // sends nothing more in this run.
  ischeckRankReward = true;
  if (!Succeeded(reply)) return;
  // All are asked for at once, since the server will not offer them again. The popups take turns by themselves.
  for (const Period& period : kPeriods) {
    if (JsonExtensions::GetBool(reply["Msg"], period.sentKey)) continue;
    ShowReward(JsonExtensions::GetInt(reply["Msg"], period.rankKey), period.topType, period.title);
  }
}

void RankRewardManager::ShowReward(int rank, int topType, const std::string& title) {
  DailyChanllengeRewardUI::ShowUI(GetRewardItem(rank, topType), title, nullptr,
                                  rank == kUnranked ? "" : std::to_string(rank) + "th");
}
