#include "data/saved_events.h"

#include "data/account_data.h"

namespace {

/// {"nowId": 2, "events": {"1": [{"id": 2, "data": {}}]}}, or null when there is none that decodes.
Json Load() { return JsonExtensions::DecodeJson(AccountDataManager::GetString(CanSaveEventManager::saveDatakey)); }

void Save(const Json& saved) { AccountDataManager::SetString(CanSaveEventManager::saveDatakey, saved.Dump()); }

}  // namespace

void CanSaveEventManager::AddEvent(int type, const Json& data) {
  Json saved = Load();
  const int id = saved["nowId"].AsInt() + 1;
  saved.Set("nowId", id);
  saved.Edit("events").Edit(std::to_string(type)).Add({{"id", id}, {"data", data.IsNull() ? Json::Object() : data}});
  Save(saved);
}

void CanSaveEventManager::RemoveEvent(int type, int id) {
  Json saved = Load();
  Json& entries = saved.Edit("events").Edit(std::to_string(type));
  const auto found = std::ranges::find(entries.Items(), id, [](const Json& entry) { return entry["id"].AsInt(); });
  if (entries.RemoveAt(found - entries.Items().begin())) Save(saved);
}

void CanSaveEventManager::RemoveEvents(int type) {
  Json saved = Load();
  if (saved.Edit("events").Remove(std::to_string(type))) Save(saved);
}

std::vector<CanSaveEventItem> CanSaveEventManager::GetEvents(int type) const {
  const Json saved = Load();
  std::vector<CanSaveEventItem> events;
  for (const Json& entry : saved["events"][std::to_string(type)].Items()) {
    events.push_back({JsonExtensions::GetInt(entry, "id"), type, JsonExtensions::GetHashtable(entry, "data")});
  }
  return events;
}
