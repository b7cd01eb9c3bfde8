/*
 * Lists the daily goals from the configuration with progress counted from today's event records,
 * and pays the rewards when they are all done. Start reads the configuration, adds the rows, which
 * also tallies the finished goals, and then schedules the payment. The payment asks PaidToday
 * again when it runs, so opening the screen repeatedly doesn't pay twice.
 */
#include "lobby/daily/daily_tasks.h"

#include <fmt/core.h>

#include "core/catalogues/data_keys.h"
#include "core/common_tools.h"
#include "core/counts.h"
#include "core/scheduler.h"
#include "core/util.h"
#include "data/player_global_data.h"
#include "data/player_sync.h"
#include "engine/widgets/slider.h"
#include "lobby/daily/paid_today.h"
#include "lobby/rewards/reward_list_popup.h"
#include "resources/resource_manager.h"
#include "ui/copies.h"

REGISTER_COMPONENT(DailyChanllengeUiCtrl);

namespace {

constexpr float kRewardDelay = 1;

RecordList<PlayerEventRcoder> TodaysEvents(PlayerEvent type) {
  auto events = PlayerEventRcoder::GetEventsByType(type);
  std::erase_if(events, [](const auto& event) { return !CommonTools::IsSameDay(event->time, DateTime::Now()); });
  return events;
}

// -1 stands for a count that is not an integer, which keeps it apart from a real 0.
int CountOf(const Json& entry) { return entry["count"].IsInteger() ? entry["count"].AsInt() : -1; }

const PaidToday paid{SampleDataKey::dailyTasksPaidKey, PlayerEvent::GetDailyTaskReward};

/// Asks only now whether they were paid: the screen may have been opened twice within the delay. The rewards are owed
/// in one write with the note that they are paid, and recorded after it.
void PayOnceADay(const std::vector<RewardItem>& rewards) {
  if (paid.Today()) return;
  DailyChanllengeRewardUI::ShowEarned(
      rewards, [] { paid.Note(); }, "Complete 6 goals");
  PlayerDataManager::instance().SavePlayerEvent(PlayerEvent::GetDailyTaskReward, "1", true);
  PlayerData::Save();
}

}  // namespace

// Wins add up the number in their data, and other events count as one each: two wins holding "2"
// and "3" give 5, while two events of another type give 2. Data that is not a number adds 0.
std::optional<int> DailyChanllengeUiCtrl::GetTaskProgress(const Json& taskItem) {
  Util::Log("==========GetTaskProgress===========   " + taskItem.Dump());
  const std::optional<PlayerEvent> type = PlayerEventFromName(taskItem["type"].Text());
  if (!type) return std::nullopt;
  int progress = 0;
  for (const auto& event : TodaysEvents(*type)) {
    // A win's bingos are read from the records, so they are held as a count before they are added up.
    const int count = type == PlayerEvent::WinBingo ? Counts::Held<int>(Util::TryParseInt(event->data).value_or(0)) : 1;
    Counts::Add(progress, count);
  }
  return progress;
}

int64_t DailyChanllengeUiCtrl::DiamondsAt(int playerLevel) {
  // At level 10 this gives 120 + 2 * 10 = 140.
  constexpr int64_t kBase = 120, kPerLevel = 2;
  return kBase + kPerLevel * playerLevel;
}

void DailyChanllengeUiCtrl::Awake() {
  DismissOn("Content/Close");
  PopIn();
}

void DailyChanllengeUiCtrl::Start() {
  paid.RecordMissing();
  ReadConfig();
  ShowRewards(Child("Content/Rewards"), Reward::AllOf(rewardData));
  for (int i = 0; i < std::ssize(taskItems); ++i) AddTask(i + 1, taskItems[i]);
  ShowTotalProgress();
  // The finish count is complete only after the AddTask loop. Without the check for an empty list,
  // a configuration that failed to load would have 0 of 0 goals done and go on to the payment. A
  // task of an unknown type is never counted as finished, so it holds the payment back.
  if (taskItems.empty() || _nowFinishCount < std::ssize(taskItems)) return;
  // The rewards are copied and the screen is not captured, so the payment needs nothing from a
  // dialog closed during the delay.
  SchudleManger::instance().Schudle([rewards = rewardData] { PayOnceADay(rewards); }, kRewardDelay);
}

void DailyChanllengeUiCtrl::ReadConfig() {
  const auto text = ResourceManager::instance().LoadAsset<TextAsset>(GameAssetDefine::BingoTaskConfigAsset);
  const Json config = text ? Json::Parse(text->text)["dailyTask"] : Json();
  taskItems = config["tasks"].Items();
  for (const Json& entry : config["rewards"].Items()) {
    RewardItem& reward = rewardData.emplace_back();
    reward.type = entry["type"].Text();
    const bool diamonds = reward.type == ToString(ItemType::Diamond);
    reward.count = diamonds ? DiamondsAt(PlayerGlobalData::PlayerCurrentLevel()) : CountOf(entry);
  }
}

void DailyChanllengeUiCtrl::AddTask(int number, const Json& task) {
  const std::optional<int> progress = GetTaskProgress(task);
  if (!progress) return Util::LogWarning("a daily task counts no known event: " + task.Dump());
  const int goal = CountOf(task);
  const bool done = *progress >= goal;
  const Ref<Object> row = ShowCopy(Child("Content/TaskList/Viewport/Content/#0"));
  row->Get<Text>("Index")->text = std::to_string(number);
  row->Get<Text>("Title")->text = task["describe"].Text();
  // A goal of 0 is done at once, so the division is not reached with it.
  row->Get<Slider>("Progress")->SetValue(done ? 1 : static_cast<float>(*progress) / goal);
  row->Get<Text>("Progress/TipText")->text = fmt::format("{}/{}", *progress, goal);
  row->Child("Ok")->SetActive(done);
  _nowFinishCount += done;
}

void DailyChanllengeUiCtrl::ShowTotalProgress() const {
  for (int k = 1; k <= _nowFinishCount; ++k) {
    // Three finished goals light sli_1 to sli_3; a number without a mark in the scene is passed
    // over.
    if (const auto mark = Find("Content/TotalProgress/Progress/Clip/sli_" + std::to_string(k))) mark->SetActive(true);
  }
}
