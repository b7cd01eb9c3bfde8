/*
 * Fetches and shows the ads of the first service, with one ad object for each kind. Loading
 * creates a new object and hooks up its events, and showing works on whatever that object has
 * loaded. Results go back through two stored actions, one for a closed interstitial and one for an
 * earned reward.
 */
#include "store/ads/ad_controller.h"

#include "core/util.h"

void GoogleAdMobController::Init(const std::string& idInters, const std::string& idVideo, bool openLog) {
  interstitialAdUnitId = idInters;
  rewardedAdAdUnitId = idVideo;
  this->openLog = openLog;
  AdService::Start(Bind([this] {
    RequestInterstitial();
    LoadRewardedAd();
  }));
}

void GoogleAdMobController::RequestInterstitial() {
  // The new object replaces the held one at once, so `currentIntersIsLoadOk` is false until this
  // load has succeeded.
  interstitialAd = std::make_shared<AdService::Ad>(AdKind::Interstitial, interstitialAdUnitId);
  interstitialAd->onLoaded = Bind([this] { Log("google 插页加载成功"); });
  interstitialAd->onFailedToLoad = Bind([this](const std::string& error) { Log("google 插页加载失败" + error); });
  // An ad that cannot be shown counts as closed, or the game would wait behind its mask for ever.
  interstitialAd->onClosed = interstitialAd->onFailedToShow = Bind([this] { OnAdClosedEvent(); });
  interstitialAd->Load(CreateAdRequest());
}

void GoogleAdMobController::ShowInterstitialAd() {
  // Without a loaded ad nothing happens, and `OnAdClosedEvent` does not run either. A caller that
  // waits for it must ask `currentIntersIsLoadOk` first, as `GoogleAdsStrategy::ShowInterAd` does.
  if (currentIntersIsLoadOk()) interstitialAd->Show();
}

void GoogleAdMobController::LoadRewardedAd() {
  if (currentZevaAdIsLoadOk()) return;
  Log("google 视频开始加载 ");
  rewardedAd = std::make_shared<AdService::Ad>(AdKind::RewardedVideo, rewardedAdAdUnitId);
  rewardedAd->onLoaded = Bind([this] { Log("google 视频加载成功:"); });
  rewardedAd->onFailedToLoad = Bind([this](const std::string& error) { Log("google 视频加载失败:" + error); });
  // Reads the member when the reward comes, so it reaches the callback of the latest
  // `ShowRewardedAd`, not one known at loading time.
  rewardedAd->onRewardEarned = Bind([this] { m_CurrentWatchZevaCallback(true); });
  rewardedAd->Load(CreateAdRequest());
}

void GoogleAdMobController::ShowRewardedAd(Action<bool> callback) {
  if (!currentZevaAdIsLoadOk()) return;
  m_CurrentWatchZevaCallback = std::move(callback);
  rewardedAd->Show();
}

void GoogleAdMobController::Log(const std::string& line) const {
  if (openLog) Util::Log(line);
}
