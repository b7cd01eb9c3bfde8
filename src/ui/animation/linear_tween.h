/*
 * Gives the engine's tweens one set of names, each function passing its arguments straight on
 * without keeping state. The functions with Local in their names work relative to the parent, and
 * the other moves and turns in world space.
 */
#pragma once

#include "engine/animation/tween.h"

/// Moves, scales or turns an object over a time. All are linear except `LocalMoveTo`.
namespace LinerTween {

inline void LinerScaleTo(const Ref<Object>& target, Vec3 scale, float time) { Tween::ScaleTo(target, scale, time); }

// The easing is passed explicitly here, so the speed varies along the way; use LinerLocalMoveTo
// for an even one.
inline void LocalMoveTo(const Ref<Object>& target, Vec3 pos, float time) {
  Tween::LocalMoveTo(target, pos, time, Ease::InOut);
}

inline void LinerLocalMoveTo(const Ref<Object>& target, Vec3 pos, float time) { Tween::LocalMoveTo(target, pos, time); }

inline void LinerMoveTo(const Ref<Object>& target, Vec3 pos, float time) { Tween::MoveTo(target, pos, time); }

inline void LinerMoveByPath(const Ref<Object>& target, std::vector<Vec3> path, float time) {
  Tween::MoveAlong(target, std::move(path), time);
}

inline void LinerRotationTo(const Ref<Object>& target, Vec3 rotaion, float time) {
  Tween::RotateTo(target, rotaion, time);
}

inline void LinerLocalRotationTo(const Ref<Object>& target, Vec3 rotaion, float time) {
  Tween::LocalRotateTo(target, rotaion, time);
}

}  // namespace LinerTween
