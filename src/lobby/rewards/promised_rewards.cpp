#include "lobby/rewards/promised_rewards.h"

#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/json_field.h"

namespace PromisedRewards {

namespace {

Json Stored() { return Json::Parse(AccountDataManager::GetString(SampleDataKey::promisedRewardsKey)); }

Reward RewardIn(const Json& entry) {
  RewardItem item;
  ReadJsonField(entry, "type", item.type);
  ReadJsonField(entry, "count", item.count);
  return Reward::Of(item);
}

}  // namespace

void Add(const Reward& reward) { Add(std::span(&reward, 1)); }

void Add(std::span<const Reward> rewards) {
  std::vector<Json> entries = Stored().Items();
  for (const Reward& reward : rewards) entries.push_back({{"type", ToString(reward.type)}, {"count", reward.count}});
  AccountDataManager::SetString(SampleDataKey::promisedRewardsKey, Json(entries).Dump());
}

bool Take(const Reward& reward) {
  std::vector<Json> entries = Stored().Items();
  const auto found = std::ranges::find(entries, reward, RewardIn);
  if (found == entries.end()) return false;
  entries.erase(found);
  // The grant saves the store, so that both changes reach the disk in one write.
  AccountDataManager::SetString(SampleDataKey::promisedRewardsKey, Json(entries).Dump(), false);
  return true;
}

void Pay(const Reward& reward) {
  if (Take(reward)) reward.Grant();
}

void PayAll() {
  for (const Json& entry : Stored().Items()) Pay(RewardIn(entry));
}

}  // namespace PromisedRewards
