#pragma once

#include <vector>

#include "core/json.h"
#include "core/singleton.h"

/// The types of saved events.
namespace BingoNeedSaveEnvets {
inline constexpr int ClassHaveSamllLevelOpen = 1;
inline constexpr int ClassSmallRepeatJump = 2;
}  // namespace BingoNeedSaveEnvets

struct CanSaveEventItem {
  int id = 0;
  int type = 0;
  Json data;
};

/// Lists of pending notices in the per-user store, so that one raised at the end of a round survives until a screen
/// shows it. Nothing is held in memory, so the lists are always the current account's.
class CanSaveEventManager : public SingleObject<CanSaveEventManager> {
 public:
  static constexpr char saveDatakey[] = "CanSaveEventManager_DataKey";

  void AddEvent(int type, const Json& data = {});
  void RemoveEvent(int type, int id);
  void RemoveEvents(int type);
  /// In the order they were added.
  std::vector<CanSaveEventItem> GetEvents(int type) const;
};
