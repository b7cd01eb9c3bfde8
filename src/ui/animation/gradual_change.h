#pragma once

#include "engine/scene/component.h"

/// Fades or scales an object and calls back when the time is up, even if the object has gone by then.
namespace JianBianInterCtrl {

void JianBianByAlpha(const Ref<Object>& obj, float startAlpha = 0, float endAlpha = 1, float useTime = 1,
                     Action<> callback = nullptr);
void JianBianByScale(const Ref<Object>& obj, Vec3 startScale, Vec3 endScale, float useTime = 1,
                     Action<> callback = nullptr);

}  // namespace JianBianInterCtrl
