#pragma once

#include "engine/scene/component.h"

/// A short notice that a break for an ad is coming. Its clip says when it is nearly over, and when it is over.
class GapHintUI : public Component {
 public:
  static void ShowRestAdsUICtrl(Action<> onWillOverShow, Action<> onOverShow);

  void Describe(Schema& schema) override;

 private:
  void OnAnimWillEnd() { onWillOverShow(); }
  void OnAnimEnd();

  Action<> onWillOverShow;
  Action<> onOverShow;
};
