#pragma once

#include <vector>

#include "engine/animation/easing.h"
#include "engine/scene/object.h"

/// Changes an object's placement over a time. A new tween replaces a running one of the same kind (move, scale,
/// rotation) on that object. A tween rests while its object is inactive and ends with it; a dead target is ignored.
namespace Tween {

/// Points of the world are fixed to the parent as the move begins, so a piece stays on a card that slides away.
void MoveTo(const Ref<Object>& target, Vec3 worldPosition, float seconds, Ease ease = Ease::Linear);
void LocalMoveTo(const Ref<Object>& target, Vec3 localPosition, float seconds, Ease ease = Ease::Linear);
/// Along a smooth curve from where it is through the points of the world.
void MoveAlong(const Ref<Object>& target, std::vector<Vec3> points, float seconds, Ease ease = Ease::Linear);
void ScaleTo(const Ref<Object>& target, Vec3 scale, float seconds, Ease ease = Ease::Linear);
void RotateTo(const Ref<Object>& target, Vec3 worldAngles, float seconds, Ease ease = Ease::Linear);
void LocalRotateTo(const Ref<Object>& target, Vec3 localAngles, float seconds, Ease ease = Ease::Linear);

/// A shake dies down, and leaves the object as it found it.
void ShakeRotation(const Ref<Object>& target, Vec3 amount, float seconds);
void ShakeScale(const Ref<Object>& target, Vec3 amount, float seconds);

void AdvanceAll(float seconds);

}  // namespace Tween
