#include "social/outgoing_gifts.h"

#include "bingo/common_functions.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/player_data.h"
#include "net/network_manager.h"

namespace OutgoingGifts {

namespace {

/// Far more than a player answers between two logins; the oldest go first.
constexpr size_t kMostKept = 200;

std::vector<Json> Stored() {
  return Json::Parse(AccountDataManager::GetString(SampleDataKey::outgoingGiftsKey)).Items();
}

void Store(const std::vector<Json>& entries, bool isSave) {
  AccountDataManager::SetString(SampleDataKey::outgoingGiftsKey, Json(entries).Dump(), isSave);
}

}  // namespace

void Add(const std::string& content, const std::string& target, int kind, int contentType) {
  std::vector<Json> entries = Stored();
  entries.push_back({{"target", target}, {"kind", kind}, {"content", content}, {"contentType", contentType}});
  if (entries.size() > kMostKept) entries.erase(entries.begin());
  Store(entries, false);
}

void SendAll() {
  if (!AccountDataManager::isInit() || !PlayerData::i().isLogin || !NetworkManager::sconnected()) return;
  const std::vector<Json> entries = Stored();
  if (entries.empty()) return;
  AccountDataManager::SaveData();  // Nothing leaves before the change that it tells of is on the disk.
  for (const Json& entry : entries) {
    BingoCommonFunction::PlayerSendMessage(entry["content"].Text(), entry["target"].Text(), entry["kind"].AsInt(),
                                           entry["contentType"].AsInt());
  }
  Store({}, true);
}

}  // namespace OutgoingGifts
