#include "device/notifications.h"

#include "core/date_time.h"
#include "core/json.h"
#include "core/stored_time.h"
#include "data/account_data.h"

namespace {

using std::chrono::seconds;

constexpr seconds kSameTimeTolerance{10};

Json Load() { return JsonExtensions::DecodeJson(AccountDataManager::GetString(NotificationManger::notifiDatakey)); }
void Save(const Json& table) { AccountDataManager::SetString(NotificationManger::notifiDatakey, table.Dump()); }

/// How long from now until an entry is due; negative once it has passed, as one with a damaged start has.
TimeSpan TimeLeft(int time, const std::string& startTime) {
  return ParseStoredTime(startTime).value_or(DateTime{}) + seconds{time} - DateTime::Now();
}

}  // namespace

void NotificationManger::Awake() {
  Json table = Load();
  if (table.IsNull()) return;
  std::vector<Json> entries = table["data"].Items();
  std::erase_if(entries,
                [](const Json& entry) { return CheckIsOverTime(entry["time"].AsInt(), entry["startTime"].Text()); });
  Save(table.Set("data", entries));
}

void NotificationManger::AddNotiEvent(int time, int type, const std::string& id) {
  Json table = Load();
  table.Edit("data").Add(
      {{"startTime", std::to_string(DateTime::Now().ticks)}, {"time", time}, {"type", type}, {"id", id}});
  Save(table);
}

bool NotificationManger::CheckNowEventIsRepeat(int time, int type) const {
  const Json table = Load();
  return std::ranges::any_of(table["data"].Items(), [&](const Json& entry) {
    return entry["type"].AsInt() == type && CheckIsSameTime(time, entry["startTime"].Text(), entry["time"].AsInt());
  });
}

bool NotificationManger::CheckIsSameTime(int time, const std::string& startTime, int oldTime) {
  return std::chrono::abs(TimeLeft(oldTime, startTime) - seconds{time}) < kSameTimeTolerance;
}

bool NotificationManger::CheckIsOverTime(int time, const std::string& startTime) {
  return TimeLeft(time, startTime) < TimeSpan::zero();
}
