#pragma once

#include "engine/base/delegate.h"
#include "engine/scene/object.h"

/// Opens and closes a dialog that is part of another screen, and so is hidden rather than destroyed. Like a `Dialog`,
/// it pops by the clip of its child "Content".
namespace PopupPanel {

void Open(const Ref<Object>& panel);
/// From now on it takes no taps; after `seconds` it is hidden and `then` runs. Ignored while it is closing.
void Close(const Ref<Object>& panel, float seconds, Action<> then = nullptr);

}  // namespace PopupPanel
