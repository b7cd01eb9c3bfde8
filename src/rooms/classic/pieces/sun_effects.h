#pragma once

#include "engine/scene/object.h"

/// What the sun looks like in the sun room and in its demonstration.
namespace SunEffects {

inline constexpr float kFlightTime = 1;
/// How long the sun shines on a card before its outcome shows.
inline constexpr float kSuspenseTime = 2;
inline constexpr float kFadeTime = 0.5f;

/// Shows the flying sun at a point of the world.
void Launch(const Ref<Object>& flyingSun, Vec3 from);
/// Sends it to a card, with its tail, which points up in the template, behind it.
void FlyTo(const Ref<Object>& flyingSun, Vec3 target);
void FadeOut(const Ref<Object>& sun);
void FadeIn(const Ref<Object>& bomb);

}  // namespace SunEffects
