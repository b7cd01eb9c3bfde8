#pragma once

#include "ui/tutorial/tutorial.h"

/// The tutorial of the room: an arrow with a button, and a highlight, walk the player through steps 3 to 6.
class ZevaGameTouristGuideUICtrl : public TouristGuideUICtrl {
 public:
  static inline Ref<ZevaGameTouristGuideUICtrl> instance;

  void Describe(Schema& schema) override;
  void ShowArrowAndButton();
  /// Shows the screen again, at the next step.
  void ContiuneTouristGuide();

 private:
  static constexpr int kFirstStep = 3;
  static constexpr int kLastStep = 6;

  void Start() override;
  void OnClickTouristGuideButton();

  int _nowTouristGuideIdex = kFirstStep;
};
