#pragma once

#include "engine/scene/component.h"

/// Flies `count` copies of an object between two points of the world, one every `delay` seconds, each taking `time`.
/// The callbacks keep their times even when the screen closes meanwhile, so a reward granted by them is never lost;
/// the copy that `perCallback` gets is then gone. Without a template, or with a count of 0, nothing happens.
namespace FlyObjManager {

/// The copies fly under `parent`, or else under the template's parent.
void ShowFlyObj(const Ref<Object>& source, Vec3 startPos, Vec3 endPos, Vec3 endScale, float time, float delay,
                int count, Action<Ref<Object>> perCallback = nullptr, Action<> finishcallback = nullptr,
                const Ref<Object>& parent = nullptr);

/// At the template's own scale.
void FlyObj(const Ref<Object>& source, Vec3 startpos, Vec3 endPos, float time, float delay, int count,
            Action<> finishcallback = nullptr, const Ref<Object>& parent = nullptr);
/// From where the template is.
void FlyObj(const Ref<Object>& source, Vec3 endPos, float time, float delay, int count,
            Action<> finishcallback = nullptr, const Ref<Object>& parent = nullptr);

}  // namespace FlyObjManager
