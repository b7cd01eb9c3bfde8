#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>

#include "core/singleton.h"

/// Keeps values in memory for a while. Lifetimes are seconds of real time, and one of 0 or less never ends. One entry
/// is tested each frame, so an entry may outlive its time by a few frames.
class CacheDataManager : public SingleObject<CacheDataManager> {
 public:
  /// Returns the new entry's key; keys are never reused.
  int Cache(std::any obj, float outTime);
  /// An entry that is replaced keeps its clock unless `isRestTime`.
  void Cache(const std::string& key, std::any obj, float outTime, bool isRestTime);

  /// By either kind of key. Nothing when there is no entry, or it holds no `T`.
  template <class T, class Key>
  std::optional<T> GetCacheObj(const Key& key) {
    const CacheObject* entry = EntryOf(key);
    const T* value = entry ? std::any_cast<T>(&entry->obj) : nullptr;
    return value ? std::optional<T>(*value) : std::nullopt;
  }

  bool ExitsKey(const std::string& key) { return EntryOf(key) != nullptr; }
  void RemoveBykey(int key);
  void RemoveBykey(const std::string& key);
  void Clearn();

 private:
  struct CacheObject {
    std::any obj;
    float outTime;
    double addTime;
  };

  void Update() override;
  CacheObject* EntryOf(int key);
  CacheObject* EntryOf(const std::string& key);

  int nowkey = 0;
  int m_LastTestedKey = 0;
  std::map<int, CacheObject> cacheObjects;
  std::map<std::string, int> userKeyToMykeys;
};
