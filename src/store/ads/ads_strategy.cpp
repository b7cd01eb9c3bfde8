/*
 * Turns the manager's requests into calls on the first service's controller. An interstitial's
 * closing action is kept here until the controller reports the close, and a reward is counted and
 * then passed on through the scheduler.
 */
#include "store/ads/ads_strategy.h"

#include "core/app_const.h"
#include "core/scheduler.h"
#include "store/ads/ad_controller.h"
#include "store/ads/second_network_controller.h"

namespace {

const Setting kInterstitialUnit{"interstitialAdUnit", "0000000000000000/0000000001"};
const Setting kRewardedUnit{"rewardedAdUnit", "0000000000000000/0000000002"};
const Setting kSecondNetworkAppId{"secondAdNetworkAppId", "000000000000000000000000"};
const Setting kSecondNetworkSignature{"secondAdNetworkSignature", "0000000000000000000000000000000000000000"};

constexpr float kRewardDelay = 0.5f;

GoogleAdMobController& Ads() { return GoogleAdMobController::instance(); }

}  // namespace

void GoogleAdsStrategy::Init() {
  // The last argument, `isAder`, is true, so the second service is created without listeners and
  // reports nothing back.
  ChartBoostSdkCtrl::instance().init(kSecondNetworkAppId.Value(), kSecondNetworkSignature.Value(), true);
  Ads().Init(kInterstitialUnit.Value(), kRewardedUnit.Value(), true);
  // The controller reads this member only when an ad closes, so setting it after `Init` is early
  // enough.
  Ads().OnAdClosedEvent = BindTo(this, &GoogleAdsStrategy::OnInsterCloseEvent);
}

bool GoogleAdsStrategy::InterAdIsLoad() const { return Ads().currentIntersIsLoadOk(); }

void GoogleAdsStrategy::LoadInterAd() { Ads().RequestInterstitial(); }

void GoogleAdsStrategy::ShowInterAd(Action<> onInsterClose) {
  // Stored before anything is shown, because `OnInsterCloseEvent` takes it from here, and without
  // a loaded ad that happens on the next line.
  onCloseInsterAds = std::move(onInsterClose);
  InterAdIsLoad() ? Ads().ShowInterstitialAd() : OnInsterCloseEvent();
}

bool GoogleAdsStrategy::VideoAdIsLoadOk() const { return Ads().currentZevaAdIsLoadOk(); }

void GoogleAdsStrategy::LoadVideoAD(Action<> callback) {
  Ads().LoadRewardedAd();
  callback();
}

void GoogleAdsStrategy::PlayVideoAD(Action<bool> callBack) {
  // The controller passes nothing but true, so the argument is ignored. The reward counts at once,
  // while the caller hears of it 0.5 s later.
  Ads().ShowRewardedAd([this, callBack](bool) {
    ++bufferLookTime;
    SchudleManger::instance().Schudle([callBack] { callBack(true); }, kRewardDelay);
  });
}
