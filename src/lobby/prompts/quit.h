#pragma once

#include "ui/zooming_prompt.h"

/// Asks before leaving the game.
class QuitUICtrl : public ZoomingPrompt {
 public:
  QuitUICtrl();
  static void OpenUI();

 private:
  void Start() override;
};
