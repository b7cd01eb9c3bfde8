/*
 * Starts and stops clips, with the direction fixed by the function and not by the caller:
 * OrderPlay makes the speed positive and ReserverPlay negative, so a speed of -2 still runs
 * forward in OrderPlay.
 */
#include "ui/animation/clip_playback.h"

#include <cmath>

void AnimationExtent::OrderPlay(const Ref<Animation>& animation, std::string_view clipName, float speed) {
  if (animation) animation->Play(clipName, std::abs(speed));
}

void AnimationExtent::ReserverPlay(const Ref<Animation>& animation, std::string_view clipName, float speed) {
  if (animation) animation->Play(clipName, -std::abs(speed));
}

void AnimationExtent::MyStop(const Ref<Animation>& animation, const char* clipName, bool isRest) {
  if (!animation) return;
  animation->Stop(clipName);
  if (isRest) animation->Sample(clipName, 0);
}

void AnimationExtent::MyStop(const Ref<Animation>& animation, bool isRest) { MyStop(animation, "", isRest); }
