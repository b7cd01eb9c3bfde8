#pragma once

#include "ui/animation/linear_tween.h"
#include "ui/dialog.h"

/// A dialog whose content grows out of a point and shrinks back into it, in place of playing a clip.
class ZoomingPrompt : public Dialog {
 protected:
  using Dialog::Dialog;

  void ZoomIn(float seconds) const {
    Content()->localScale = Vec3{0};
    Tween::ScaleTo(Content(), Vec3{1}, seconds, Ease::OutBack);
  }
  void PopOut(float seconds) const override { LinerTween::LinerScaleTo(Content(), Vec3{0}, seconds); }
};
