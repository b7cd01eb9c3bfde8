#pragma once

#include "core/singleton.h"

/// Watches the device's back key and tells single presses from double ones.
class GamePlayPosManager : public SingleObject<GamePlayPosManager> {
 public:
  /// Raised once it is clear that no second press follows.
  Event<> onAnglePress;
  Event<> onDoublePrss;
  bool canUseEscapeBack = true;

 private:
  void Update() override;

  double m_LastPressEscape = 0;
  bool m_IsWait = false;
};
