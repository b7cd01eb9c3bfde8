/*
 * Holds back a release of the back key for 0.2 seconds: a second release within that time raises
 * the double event, otherwise the single one follows in `Update`.
 */
#include "ui/widgets/back_key.h"

#include "engine/base/clock.h"
#include "engine/input/input.h"

void GamePlayPosManager::Update() {
  constexpr double kDoublePressInterval = 0.2;
  if (!canUseEscapeBack) return;
  if (Input::BackReleased()) {
    const bool second = m_IsWait && Clock::Time() - m_LastPressEscape < kDoublePressInterval;
    m_IsWait = !second;
    m_LastPressEscape = Clock::Time();
    if (second) onDoublePrss();
  } else if (m_IsWait && Clock::Time() - m_LastPressEscape > kDoublePressInterval) {
    m_IsWait = false;
    onAnglePress();
  }
}
