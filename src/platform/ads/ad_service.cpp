/*
 * Loads an ad by a timer, leaves its showing to HouseAd, and reports through the ad's handlers.
 */
#include "platform/ads/ad_service.h"

#include "core/scheduler.h"
#include "platform/outages.h"

namespace AdService {

void Start(Action<> onReady) { SchudleManger::instance().NextFrame(std::move(onReady)); }

void Ad::Load(const Request&) {
  constexpr float kLoadTime = 0.3f;
  // The timer holds the ad weakly, so a dropped ad is not kept alive and FinishLoad is skipped.
  const auto finish = [ad = weak_from_this()] {
    if (const auto alive = ad.lock()) alive->FinishLoad();
  };
  SchudleManger::instance().Schudle(finish, kLoadTime);
}

void Ad::FinishLoad() {
  if (m_UnitId.empty()) return onFailedToLoad("no ad unit");
  if (Outages::Include(Outages::kAdLoad)) return onFailedToLoad("no ad available");
  m_Loaded = true;
  onLoaded();
}

void Ad::Show() {
  // The exchange uses the ad up even when an outage then fails the show.
  if (!std::exchange(m_Loaded, false) || Outages::Include(Outages::kAdShow)) return onFailedToShow();
  HouseAd::Show(m_Kind, onRewardEarned, onClosed);
}

}  // namespace AdService
