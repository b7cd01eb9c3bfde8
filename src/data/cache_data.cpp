/*
 * Entries live under rising integer keys, and a text key is only an alias that leads to one of
 * them. Update tests one entry per call and drops it when its time is up, leaving any alias
 * behind, so a lookup by text removes an alias whose entry is gone.
 */
#include "data/cache_data.h"

#include "engine/base/clock.h"

int CacheDataManager::Cache(std::any obj, float outTime) {
  cacheObjects[++nowkey] = {std::move(obj), outTime, Clock::RealTime()};
  return nowkey;
}

void CacheDataManager::Cache(const std::string& key, std::any obj, float outTime, bool isRestTime) {
  if (key.empty()) return;
  if (CacheObject* entry = EntryOf(key)) {
    *entry = {std::move(obj), outTime, isRestTime ? Clock::RealTime() : entry->addTime};
  } else {
    userKeyToMykeys[key] = Cache(std::move(obj), outTime);
  }
}

void CacheDataManager::RemoveBykey(int key) { cacheObjects.erase(key); }

void CacheDataManager::RemoveBykey(const std::string& key) {
  if (const auto known = userKeyToMykeys.extract(key)) RemoveBykey(known.mapped());
}

void CacheDataManager::Clearn() {
  cacheObjects.clear();
  userKeyToMykeys.clear();
}

void CacheDataManager::Update() {
  if (cacheObjects.empty()) return;
  // The last tested key need not exist any more, as upper_bound finds the next one above it. With
  // keys 2, 5 and 9 and a last key of 5, the test goes to 9 and then wraps round to 2.
  auto next = cacheObjects.upper_bound(m_LastTestedKey);
  if (next == cacheObjects.end()) next = cacheObjects.begin();
  m_LastTestedKey = next->first;
  const CacheObject& entry = next->second;
  if (entry.outTime > 0 && Clock::RealTime() - entry.addTime >= entry.outTime) cacheObjects.erase(next);
}

CacheDataManager::CacheObject* CacheDataManager::EntryOf(int key) {
  const auto found = cacheObjects.find(key);
  return found == cacheObjects.end() ? nullptr : &found->second;
}

CacheDataManager::CacheObject* CacheDataManager::EntryOf(const std::string& key) {
  const auto known = userKeyToMykeys.find(key);
  if (known == userKeyToMykeys.end()) return nullptr;
  CacheObject* entry = EntryOf(known->second);
  if (!entry) userKeyToMykeys.erase(known);
  return entry;
}
