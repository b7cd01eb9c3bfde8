#pragma once

#include "ui/dialog.h"

/// Asks, once on each device, for consent to the terms and the privacy policy. There is no way past it but accepting.
class WelcomeUICtrl : public Dialog {
 public:
  static constexpr char resPath[] = "CommonTools/WelcomeUI";

  /// Calls back with true: at once where consent was given, and otherwise once the player has accepted.
  static void Show(const Ref<Object>& tfParent, Action<bool> callback);
  static bool isAcceptPrivate();
  static void SetIsAcceptPrivate(bool accepted);

 private:
  void Start() override;
  void Accept();

  Action<bool> _onfinish;
};
