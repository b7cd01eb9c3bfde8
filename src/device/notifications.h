#pragma once

#include <string>

#include "core/singleton.h"

/// Keeps the player's list of requested local notifications. Times are seconds, and a `startTime` is a local time in
/// decimal ticks.
class NotificationManger : public SingleObject<NotificationManger> {
 public:
  static constexpr char notifiDatakey[] = "notiManagerDataKey";

  /// Asks for a notification after a delay. No platform shows any, so this has no effect.
  void Notification(const std::string& /*title*/, const std::string& /*content*/, int /*delaySeconds*/, int /*type*/) {}

  void AddNotiEvent(int time, int type, const std::string& id);
  /// Whether an entry of this type is due within ten seconds of `time` from now.
  bool CheckNowEventIsRepeat(int time, int type) const;
  static bool CheckIsSameTime(int time, const std::string& startTime, int oldTime);
  static bool CheckIsOverTime(int time, const std::string& startTime);

 private:
  /// Drops the entries whose time has passed.
  void Awake() override;
};
