#pragma once

#include "engine/scene/object.h"

/// Plays a shop's effect, which starts on each activation, over what has just been bought.
void Celebrate(const Ref<Object>& effect, const Ref<Object>& goods);
