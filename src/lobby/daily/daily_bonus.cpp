/*
 * Shows the calendar of daily rewards and pays out today's. The collection records, sorted newest
 * first, tell whether today is still open and how long the unbroken chain of days is, which picks
 * the calendar day. Start lays out one cell for each table row from that answer, and Collect works
 * it out again before paying, because the screen may stay open past midnight. The rewards and the
 * paid note share one write, and the event record follows them.
 */
#include "lobby/daily/daily_bonus.h"

#include "bingo/data/round_data.h"
#include "bingo/top_bar.h"
#include "core/catalogues/data_keys.h"
#include "core/common_tools.h"
#include "core/message_bus.h"
#include "data/account_data.h"
#include "data/player_data.h"
#include "data/player_sync.h"
#include "engine/base/parse.h"
#include "engine/widgets/button.h"
#include "lobby/daily/paid_today.h"
#include "lobby/rewards/reward.h"
#include "ui/animation/clip_playback.h"
#include "ui/copies.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(DailyBounsUICtrl);

using CommonTools::GetIntervalDay;

namespace {

constexpr float kCloseDelay = 1;
const Color kTodayOutline = ParseVector("#7b3c04ff");
// Channels are written from 0 to 255 and divided down to the range 0 to 1, so the red of 180
// becomes about 0.71.
const Color kTodayTitleOutline = Color{180, 0, 0, 255} / 255.0f;

void ShowDaysRewards(const Ref<Object>& cell, const std::vector<RewardItem>& rewards) {
  const Ref<Object> entryTemplate = cell->Child(rewards.size() > 1 ? "RewardList/1" : "RewardList/2");
  for (const RewardItem& item : rewards) {
    const Ref<Object> entry = ShowCopy(entryTemplate);
    Reward::Of(item).ShowOn(entry->Get<Image>("icon"), entry->Get<Text>("Count"));
  }
}

/// Here "Power" stands for that many of one random power-up.
void GrantDailyReward(Reward reward) {
  const auto& powerUps = BingoDataMannager::needCalulatToolsTypes;
  if (reward.type == ItemType::Power) reward.type = powerUps[Random::Range(0, static_cast<int>(powerUps.size()))];
  reward.Grant();
}

/// The rewards are granted together with the note, and the collection is recorded after them.
const PaidToday collected{SampleDataKey::dailyBonusCollectedKey, PlayerEvent::CollectedDailyBounds};

}  // namespace

// A collection whose note was saved without its record gets the record here first, so it still
// counts. Callers rely on the sort: they take front() as the latest collection.
DailyBounsUICtrl::Collections DailyBounsUICtrl::dailyBoundsDatas() {
  collected.RecordMissing();
  Collections collections = PlayerEventRcoder::GetEventsByType(PlayerEvent::CollectedDailyBounds);
  std::ranges::sort(collections, std::greater{}, [](const auto& record) { return record->time; });
  return collections;
}

bool DailyBounsUICtrl::TodayCanReward() {
  const Collections collections = dailyBoundsDatas();
  // Dates are compared, not hours: a collection at 23:50 leaves the next one open from midnight. A
  // record dated later than today, as after the clock is set back, keeps today closed.
  return collections.empty() || collections.front()->time.Date() < DateTime::Now().Date();
}

int DailyBounsUICtrl::GetNowRewardIndex(const Collections& recoder) const {
  if (recoder.empty() || rewardData.empty()) return 0;
  const int daysSince = GetIntervalDay(recoder.front()->time, DateTime::Now());
  if (daysSince > 1) return 0;
  // Walks back from the newest record while neighbours are at most a day apart. With 7 rows and
  // records of yesterday and the day before, chain is 2 and the index is 2, "Day 3". Collecting
  // today makes chain 3, and the subtraction below keeps the index at 2. A chain of 7 up to
  // yesterday wraps to 0.
  int chain = 1;
  while (chain < std::ssize(recoder) && GetIntervalDay(recoder[chain]->time, recoder[chain - 1]->time) <= 1) ++chain;
  return (daysSince == 0 ? chain - 1 : chain) % std::ssize(rewardData);
}

void DailyBounsUICtrl::Awake() {
  _rewardList = Child("Content/Rewards");
  rewardData = TableDataMannager::instance().GetTableRowDatas<DaliyBounsReward>();
  OnClick("Content/Collect", Bind(&DailyBounsUICtrl::Collect));
  DismissOn("Content/Close");
  PopIn();
}

void DailyBounsUICtrl::Start() {
  const bool canCollect = TodayCanReward() && !rewardData.empty();
  Get<Button>("Content/Collect")->interactable = canCollect;
  nowRewardIndex = GetNowRewardIndex(dailyBoundsDatas());
  for (int i = 0; i < std::ssize(rewardData); ++i) AddDay(i, canCollect);
}

void DailyBounsUICtrl::AddDay(int index, bool canCollect) {
  const Ref<Object> cell = ShowCopy(_rewardList->ChildAt(0));
  const bool today = index == nowRewardIndex;
  ShowDaysRewards(cell, rewardData[index].rewards);
  cell->Get<Text>("Title")->text = "Day " + std::to_string(index + 1);
  cell->Child("BackGround/green")->SetActive(!today);
  cell->Child("BackGround/Yellow")->SetActive(today);
  // Earlier days of the chain are ticked, and today as well once it has been collected.
  cell->Child("Markd")->SetActive(index < nowRewardIndex || (today && !canCollect));
  cell->Child("Tip")->SetActive(today && canCollect);
  if (!today) return;
  for (const Ref<Text>& text : cell->GetAllInChildren<Text>()) text->outline = kTodayOutline;
  // Set after the loop, which would otherwise overwrite the title's own outline.
  cell->Get<Text>("Title")->outline = kTodayTitleOutline;
}

void DailyBounsUICtrl::Collect() {
  if (!TodayCanReward()) return;
  if (GetNowRewardIndex(dailyBoundsDatas()) != nowRewardIndex) {
    // The day has turned since the calendar was laid out, and today's reward is another: show it anew.
    return Dismiss([] { UIManager::instance().OpenUI(UITypeDefine::DailyBounsUI); });
  }
  Get<Button>("Content/Collect")->interactable = false;
  const Ref<Object> cell = _rewardList->ChildAt(nowRewardIndex + 1);  // Child 0 is the template.
  cell->Child("Markd")->SetActive(true);
  cell->Child("Tip")->SetActive(false);
  AnimationExtent::OrderPlay(cell->Get<Animation>("Markd/#0"));

  // The note must be in the same write as the rewards. Saved apart, a kill in between could leave
  // rewards without a note, to be collected again, or a note without rewards.
  AccountDataManager::SaveTogether([this] {
    for (const RewardItem& item : rewardData.at(nowRewardIndex).rewards) GrantDailyReward(Reward::Of(item));
    collected.Note();
  });
  TopBarCtrl::RefreshCurrent();
  After(kCloseDelay, [this] { Dismiss(); });
  MessageManger::SendMessage(ProjectMessage::OnCollectDailyBoundReward);
  PlayerDataManager::instance().SavePlayerEvent(PlayerEvent::CollectedDailyBounds, "1", true);
  PlayerData::Save();
  PlayerDataManager::instance().SyncC2S_UserBaseData();
}
