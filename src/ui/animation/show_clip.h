#pragma once

#include "ui/animation/clip_playback.h"

/// For the effects that lie hidden in a template until their moment.

/// Shows the object and plays its default clip, if it has one, from the start.
inline void ShowAndPlay(const Ref<Object>& effect) {
  effect->SetActive(true);
  AnimationExtent::OrderPlay(effect->TryGet<Animation>());
}

/// Puts the object back into its clip's first pose and hides it.
inline void RewindAndHide(const Ref<Object>& effect) {
  AnimationExtent::MyStop(effect->TryGet<Animation>(), true);
  effect->SetActive(false);
}
