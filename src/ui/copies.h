#pragma once

#include "engine/widgets/image.h"

/// Small steps that screens take with the hidden parts of their templates.

/// An active copy of an object, under `parent` or else beside the original.
Ref<Object> ShowCopy(const Ref<Object>& source, const Ref<Object>& parent = nullptr);
/// The same, at a point of the world.
Ref<Object> ShowCopy(const Ref<Object>& source, const Ref<Object>& parent, Vec3 position);
/// `then` runs even when the object has gone earlier, unless it is bound to something that has gone too.
void DestroyAfter(const Ref<Object>& object, float seconds, Action<> then = nullptr);
void ShowAtNativeSize(const Ref<Image>& image, SpriteRef sprite);
