#pragma once

#include "engine/base/delegate.h"
#include "engine/scene/object.h"

/// For an object whose children are the choices: `onChosen` is told the index of the child that the player picks.

void OnButtonChosen(const Ref<Object>& list, const Action<int>& onChosen);
/// Only when a toggle is switched on.
void OnToggleChosen(const Ref<Object>& list, const Action<int>& onChosen);
