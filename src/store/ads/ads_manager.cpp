/*
 * Decides whether an ad may run and guards the screens while an interstitial does. Requests pass
 * the checks for the switch, the bought removal and the editor, and then go to the strategy. The
 * strategy and the started flag are static and outlive the component, so an instance that is
 * created again needs no second `Init`. The mask belongs to the instance and also marks that an
 * interstitial is under way.
 */
#include "store/ads/ads_manager.h"

#include "core/app_const.h"
#include "data/player_global_data.h"
#include "engine/assets/built_in.h"
#include "engine/base/application.h"
#include "engine/scene/schema.h"
#include "ui/ui_manager.h"

REGISTER_COMPONENT(AdsSuperManager);

namespace {

constexpr float kPauseBeforeAd = 0.08f;
constexpr float kPauseAfterAd = 0.1f;

/// There no interstitial is shown, and a video pays without being played.
bool InEditor() { return Application::Get().platform == Platform::Editor; }

}  // namespace

AdsSuperManager& AdsSuperManager::instance() {
  if (_instance) return *_instance;
  const Ref<Object> holder = BuiltIn::Load<Object>("CommonTools/AdsSuperManager");
  holder->SetParent(UIManager::UIRoot());
  _instance = holder->GetOrAdd<AdsSuperManager>();
  _instance->maskImage = holder->Child("Mask");
  _instance->SetMaskInfo(false);
  return *_instance;
}

void AdsSuperManager::Init() {
  // The switch is tested first, so a call made while ads are off does not use up the one start.
  if (AppConst::IsCloseAds || std::exchange(isInit, true)) return;
  m_IAdsStrategy = std::make_unique<GoogleAdsStrategy>();
  m_IAdsStrategy->Init();
}

bool AdsSuperManager::AdsAreOn() { return m_IAdsStrategy && !AppConst::IsCloseAds; }

bool AdsSuperManager::isRemovedAds() { return PlayerGlobalData::playerBuyRemoveAd() == 1; }

bool AdsSuperManager::InterAdIsLoad() const { return AdsAreOn() && !InEditor() && m_IAdsStrategy->InterAdIsLoad(); }

void AdsSuperManager::LoadInterAd() {
  // An interstitial that is already loaded is kept, since a new request would replace it.
  if (AdsAreOn() && !isRemovedAds() && !InterAdIsLoad()) m_IAdsStrategy->LoadInterAd();
}

void AdsSuperManager::ShowInterAd(Action<> onWillShow, Action<> onEndShow) {
  // A visible mask means that another interstitial has not finished. The new request then runs its
  // actions at once, without an ad.
  const bool anotherIsRunning = maskImage->ActiveSelf();
  if (InterAdIsLoad() && !isRemovedAds() && !anotherIsRunning) {
    StartRoutine(RunInterAd(std::move(onWillShow), std::move(onEndShow)));
    return;
  }
  onWillShow();
  onEndShow();
  // Nothing may have been loaded this time, so an ad is requested for the next occasion.
  LoadInterAd();
}

// Raises the mask, waits 0.08 s, runs `onWillShow` and shows the ad. Once it has closed, the mask
// stays for another 0.1 s and comes down just before `onEndShow`, while the next ad is already
// being loaded.
Routine AdsSuperManager::RunInterAd(Action<> onWillShow, Action<> onEndShow) {
  SetMaskInfo(true);
  co_await Seconds(kPauseBeforeAd);
  Guarded("before an ad", onWillShow);  // A failure here must not leave the mask up.
  m_IAdsStrategy->ShowInterAd(Bind([this, onEndShow] {
    After(kPauseAfterAd, [this, onEndShow] {
      SetMaskInfo(false);
      onEndShow();
    });
    LoadInterAd();
  }));
}

bool AdsSuperManager::VideoAdIsLoadOk() const {
  return AdsAreOn() && (InEditor() || m_IAdsStrategy->VideoAdIsLoadOk());
}

void AdsSuperManager::LoadVideoAD(Action<> callback) {
  // With ads off the callback still runs, so a caller waiting for it is not left hanging.
  AdsAreOn() ? m_IAdsStrategy->LoadVideoAD(std::move(callback)) : callback();
}

void AdsSuperManager::LoadVideoAddCallback(bool isOk) {
  if (AdsAreOn()) m_IAdsStrategy->LoadVideoAddCallback(isOk);
}

void AdsSuperManager::PlayVideoAD(Action<bool> callBack) {
  if (!AdsAreOn()) return;
  InEditor() ? callBack(true) : m_IAdsStrategy->PlayVideoAD(std::move(callBack));
}

void AdsSuperManager::SetMaskInfo(bool states) {
  maskImage->SetActive(states);
  // Moved behind its siblings in the order, the mask lies over the screens that were opened since
  // it was last used.
  if (states) object()->SetAsLastSibling();
}
