#pragma once

#include "engine/animation/animation.h"

/// Plays an object's clips. An empty name means the default clip; a missing animation or clip does nothing.
namespace AnimationExtent {

/// Forward from its first frame.
void OrderPlay(const Ref<Animation>& animation, std::string_view clipName = "", float speed = 1);
/// Backward from its last frame.
void ReserverPlay(const Ref<Animation>& animation, std::string_view clipName = "", float speed = 1);
/// With `isRest`, the object first takes the clip's first pose.
void MyStop(const Ref<Animation>& animation, const char* clipName = "", bool isRest = false);
void MyStop(const Ref<Animation>& animation, bool isRest);

}  // namespace AnimationExtent
