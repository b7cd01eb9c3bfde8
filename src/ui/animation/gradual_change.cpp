/*
 * Sets the starting alpha or scale at once, hands the change to a tween or fade, and schedules the
 * callback separately, so it does not depend on the object.
 */
#include "ui/animation/gradual_change.h"

#include "core/scheduler.h"
#include "ui/animation/color_animation.h"
#include "ui/animation/linear_tween.h"

void JianBianInterCtrl::JianBianByAlpha(const Ref<Object>& obj, float startAlpha, float endAlpha, float useTime,
                                        Action<> callback) {
  // The canvas group must exist before the fade starts, since a ColorAnimation in alpha mode
  // removes itself without one.
  if (obj) obj->GetOrAdd<CanvasGroup>()->alpha = startAlpha;
  ColorAnimation::OnlyCanvasGroup(obj, endAlpha, useTime);
  SchudleManger::instance().Schudle(std::move(callback), useTime);
}

void JianBianInterCtrl::JianBianByScale(const Ref<Object>& obj, Vec3 startScale, Vec3 endScale, float useTime,
                                        Action<> callback) {
  if (obj) obj->localScale = startScale;
  LinerTween::LinerScaleTo(obj, endScale, useTime);
  SchudleManger::instance().Schudle(std::move(callback), useTime);
}
