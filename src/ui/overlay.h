#pragma once

#include <string>

#include "engine/scene/component.h"

/// The overlay above all screens: the cloud transition, the wait indicator and the box for short notices.
class TipUIManagerCtrl : public Component {
 public:
  /// Created on first use, and again if it was destroyed.
  static TipUIManagerCtrl& instance();

  /// (false, false) brings the clouds in and leaves them; (true, true) takes them away.
  void ShowCloudEffect(bool olderPlay, bool finishIsHidden, Action<> callback = {});
  /// Unless it is hidden within `witeTime`, the indicator hides itself and runs the callback.
  void ShowWait(bool isShow, const std::string& tipText = "", Action<> outTimeCallback = {}, float witeTime = 10);
  /// Ignored while a notice is shown. Closing the box also hides the wait indicator.
  void ShowErrorTip(const std::string& content, Action<> clickSureCallBack = {});
  void OnClickErrorTipSure();
  /// Whether a notice is shown, or closing, so that another would be ignored.
  bool HoldsErrorTip() const { return m_BoxState != BoxState::Hidden; }

  /// The clouds cover the screen, or are moving.
  bool inCloud = false;

 private:
  enum class BoxState { Hidden, Shown, Closing };

  void Awake() override;

  static inline Ref<TipUIManagerCtrl> _instance;

  Ref<Object> _cloudEffect;
  Ref<Object> _waitTip;
  Ref<Object> _errorTip;
  Ref<Object> _errorTipContent;
  Action<> _clickSureCallBack;
  BoxState m_BoxState = BoxState::Hidden;
  /// Rises with every hide, which voids the time-outs set before.
  int waiteTipid = 0;
  /// Rises with every transition, so that the end of an overtaken one leaves the clouds alone.
  int m_CloudRun = 0;
};
