#pragma once

#include "ui/dialog.h"

/// Offers a newer version of the app. A forced prompt cannot be closed.
class NewVersionApkTipUICtrl : public Dialog {
 public:
  NewVersionApkTipUICtrl();

  static void Show(bool isForceUpdate, Action<> onSure, Action<> onClose);
  void CloseUI(Action<> callback);

 private:
  void Awake() override;

  bool isForeceUpdate = false;
  Action<> onSure;
  Action<> onClose;
};
