#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "store/ads/ads_strategy.h"

/// The game's one way to its ads. Buying their removal stops the interstitials only; `AppConst::IsCloseAds` stops the
/// rewarded videos too.
class AdsSuperManager : public Component {
 public:
  /// Created on first use, and again if it was destroyed.
  static AdsSuperManager& instance();

  /// Starts the ad services, once in a run. Until then there are no ads.
  void Init();
  static bool isRemovedAds();

  bool InterAdIsLoad() const;
  bool FixForLoadingInster() const { return AdsAreOn() && m_IAdsStrategy->ForLoadingInster(); }
  void LoadInterAd();
  /// Both actions always run, in this order: around the ad, or at once when there is none to show. `onWillShow` often
  /// closes the caller, and then `onEndShow` must not be bound to it.
  void ShowInterAd(Action<> onWillShow = nullptr, Action<> onEndShow = nullptr);

  bool VideoAdIsLoadOk() const;
  /// `callback` runs at once; ask `VideoAdIsLoadOk` for the outcome.
  void LoadVideoAD(Action<> callback = nullptr);
  void LoadVideoAddCallback(bool isOk);
  /// `callBack` gets true once the reward is earned, and is otherwise not called.
  void PlayVideoAD(Action<bool> callBack);

  /// The mask keeps taps from the screens while an interstitial is on its way.
  void SetMaskInfo(bool states);

 private:
  static bool AdsAreOn();
  Routine RunInterAd(Action<> onWillShow, Action<> onEndShow);

  static inline Ref<AdsSuperManager> _instance;
  static inline bool isInit = false;
  static inline std::unique_ptr<IAdsStrategy> m_IAdsStrategy;

  Ref<Object> maskImage;
};
