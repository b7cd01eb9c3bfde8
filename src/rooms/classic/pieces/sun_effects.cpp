/*
 * Flies a sun between points of the world and fades objects through their canvas groups. Launch
 * comes before FlyTo, which takes its heading from where the sun stands.
 */
#include "rooms/classic/pieces/sun_effects.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "ui/animation/color_animation.h"
#include "ui/animation/linear_tween.h"

namespace SunEffects {

void Launch(const Ref<Object>& flyingSun, Vec3 from) {
  flyingSun->SetActive(true);
  flyingSun->SetPosition(from);
}

void FlyTo(const Ref<Object>& flyingSun, Vec3 target) {
  const Vec3 up = flyingSun->Position() - target;
  // A target straight below gives 0 degrees; one straight to the right gives 90, which swings the
  // tail to the left.
  flyingSun->SetEulerAngles({0, 0, glm::degrees(std::atan2(-up.x, up.y))});
  LinerTween::LinerMoveTo(flyingSun, target, kFlightTime);
}

void FadeOut(const Ref<Object>& sun) { ColorAnimation::OnlyCanvasGroup(sun, 0, kFadeTime); }

void FadeIn(const Ref<Object>& bomb) {
  bomb->SetActive(true);
  ColorAnimation::OnlyCanvasGroup(bomb, 1, kFadeTime);
}

}  // namespace SunEffects
