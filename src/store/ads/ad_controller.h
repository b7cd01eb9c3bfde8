#pragma once

#include "core/singleton.h"
#include "platform/ads/ad_service.h"

/// The game's side of the first ad service. It holds one interstitial and one rewarded ("Zeva") video at a time.
/// A load that fails is only logged.
class GoogleAdMobController : public SingleObject<GoogleAdMobController> {
 public:
  /// Starts the service, and asks for an ad of each kind once it is ready.
  void Init(const std::string& idInters, const std::string& idVideo, bool openLog);
  static AdService::Request CreateAdRequest() { return {}; }

  void RequestInterstitial();
  void ShowInterstitialAd();
  void DestroyInterstitialAd() { interstitialAd.reset(); }
  bool currentIntersIsLoadOk() const { return interstitialAd && interstitialAd->IsLoaded(); }

  /// Keeps a video that is loaded already.
  void LoadRewardedAd();
  /// `callback` gets true when the reward is earned, and is otherwise not called.
  void ShowRewardedAd(Action<bool> callback);
  bool currentZevaAdIsLoadOk() const { return rewardedAd && rewardedAd->IsLoaded(); }

  /// Runs when an interstitial closes.
  Action<> OnAdClosedEvent;

 private:
  void Log(const std::string& line) const;

  std::shared_ptr<AdService::Ad> interstitialAd;
  std::shared_ptr<AdService::Ad> rewardedAd;
  std::string interstitialAdUnitId;
  std::string rewardedAdAdUnitId;
  Action<bool> m_CurrentWatchZevaCallback;
  bool openLog = true;
};
