#pragma once

#include "engine/base/delegate.h"

/// A way of getting interstitials and rewarded videos.
class IAdsStrategy {
 public:
  virtual ~IAdsStrategy() = default;

  virtual void Init() = 0;
  virtual bool ForLoadingInster() const = 0;
  virtual bool InterAdIsLoad() const = 0;
  virtual void LoadInterAd() = 0;
  /// `onInsterClose` runs exactly once, even when no ad could be shown.
  virtual void ShowInterAd(Action<> onInsterClose) = 0;
  virtual bool VideoAdIsLoadOk() const = 0;
  virtual void LoadVideoAD(Action<> callback) = 0;
  virtual void LoadVideoAddCallback(bool isOk) = 0;
  virtual void PlayVideoAD(Action<bool> callBack) = 0;
};

/// Serves both kinds from the first ad service, and only starts the second.
class GoogleAdsStrategy : public IAdsStrategy {
 public:
  void Init() override;
  bool ForLoadingInster() const override { return InterAdIsLoad(); }
  bool InterAdIsLoad() const override;
  void LoadInterAd() override;
  void ShowInterAd(Action<> onInsterClose) override;
  bool VideoAdIsLoadOk() const override;
  void LoadVideoAD(Action<> callback) override;
  void LoadVideoAddCallback(bool) override {}
  void PlayVideoAD(Action<bool> callBack) override;

  /// The rewards earned in this run.
  int bufferLookTime = 0;

 private:
  void OnInsterCloseEvent() { std::exchange(onCloseInsterAds, nullptr)(); }

  Action<> onCloseInsterAds;
};
