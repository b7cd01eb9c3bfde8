#pragma once

#include "engine/scene/component.h"

/// Offers a newer version of the app. A forced prompt cannot be closed.
class NewVersionApkTipUICtrl : public Component {
 public:
  static void Show(bool isForceUpdate, Action<> onSure, Action<> onClose);
  void CloseUI(Action<> callback);

 private:
  void Awake() override;

  Ref<Object> _content;
  bool isForeceUpdate = false;
  bool m_Closing = false;
  Action<> onSure;
  Action<> onClose;
};
