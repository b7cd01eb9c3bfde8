#pragma once

#include "core/singleton.h"
#include "platform/ads/second_ad_network.h"

/// The game's side of the second ad service. The strategy in use starts it and asks it for nothing.
class ChartBoostSdkCtrl : public SingleObject<ChartBoostSdkCtrl> {
 public:
  /// An empty `appId` keeps the credentials it has. With `isAder` the service is only created; the operations below
  /// need it started without.
  void init(const std::string& appId, const std::string& signatrue, bool isAder);

  void LoadInterstitialAd() { Service().Cache(AdKind::Interstitial); }
  bool InterstitialAdIsLoad() const { return chartboost && chartboost->Has(AdKind::Interstitial); }
  void ShowInterstitialAd(Action<> onClosed);

  void LoadVideoAd(Action<bool> onLoaded);
  bool VideoAdIsLoad() const { return _videoAdIsLoadOk; }
  /// `onClosed` is told whether the video was watched to its end.
  void ShowVideoAd(Action<bool> onClosed);

 private:
  SecondAdNetwork& Service() const;
  void Listen();
  void OnCacheResult(AdKind kind, bool loaded);
  void OnClosed(AdKind kind);

  std::shared_ptr<SecondAdNetwork> chartboost;
  std::string appId;
  std::string signatrue;
  bool _hasVideoReward = false;
  bool _videoAdIsLoadOk = false;
  Action<> m_OnInterstitialClosed;
  Action<bool> m_OnVideoLoaded;
  Action<bool> m_OnVideoClosed;
};
