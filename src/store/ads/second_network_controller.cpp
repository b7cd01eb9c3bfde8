/*
 * Wraps the second ad service, keeping one pending action each for a closed interstitial, a loaded
 * video and a closed video. `init` has to come first, and `Service` throws until it has. The
 * service's events fire the pending actions, but only if `init` was told to listen.
 */
#include "store/ads/second_network_controller.h"

#include <stdexcept>

void ChartBoostSdkCtrl::init(const std::string& appId, const std::string& signatrue, bool isAder) {
  // An empty id leaves both stored values as they were, and the service is created with those.
  if (!appId.empty()) {
    this->appId = appId;
    this->signatrue = signatrue;
  }
  chartboost = SecondAdNetwork::Create(this->appId, this->signatrue);
  // The service does not refill itself, so each ad has to be requested, as the `onInitialised`
  // handler and `LoadVideoAd` do.
  chartboost->autoCache = false;
  if (!isAder) Listen();
}

SecondAdNetwork& ChartBoostSdkCtrl::Service() const {
  if (!chartboost) throw std::logic_error("the second ad service has not been started");
  return *chartboost;
}

void ChartBoostSdkCtrl::Listen() {
  chartboost->onCacheResult = Bind(&ChartBoostSdkCtrl::OnCacheResult);
  chartboost->onVideoCompleted = Bind([this] { _hasVideoReward = true; });
  chartboost->onClosed = Bind(&ChartBoostSdkCtrl::OnClosed);
  chartboost->onInitialised = Bind([this] {
    LoadInterstitialAd();
    Service().Cache(AdKind::RewardedVideo);
  });
}

void ChartBoostSdkCtrl::ShowInterstitialAd(Action<> onClosed) {
  m_OnInterstitialClosed = std::move(onClosed);
  Service().Show(AdKind::Interstitial);
}

void ChartBoostSdkCtrl::LoadVideoAd(Action<bool> onLoaded) {
  if (_videoAdIsLoadOk) return onLoaded(true);
  m_OnVideoLoaded = std::move(onLoaded);
  Service().Cache(AdKind::RewardedVideo);
}

void ChartBoostSdkCtrl::ShowVideoAd(Action<bool> onClosed) {
  m_OnVideoClosed = std::move(onClosed);
  // Cleared before showing: the loaded video is used up, and a reward from an earlier one must not
  // count for this one.
  _hasVideoReward = _videoAdIsLoadOk = false;
  Service().Show(AdKind::RewardedVideo);
}

void ChartBoostSdkCtrl::OnCacheResult(AdKind kind, bool loaded) {
  if (kind != AdKind::RewardedVideo) return;
  _videoAdIsLoadOk = loaded;
  // The member is emptied before the action runs, so the action may ask for another video without
  // its new callback being wiped.
  std::exchange(m_OnVideoLoaded, nullptr)(loaded);
}

void ChartBoostSdkCtrl::OnClosed(AdKind kind) {
  if (kind == AdKind::Interstitial) return std::exchange(m_OnInterstitialClosed, nullptr)();
  // The reward is reported only on closing: true if the video was completed since `ShowVideoAd`,
  // otherwise false.
  std::exchange(m_OnVideoClosed, nullptr)(_hasVideoReward);
}
