#pragma once

#include "driver/driver.h"
#include "engine/scene/object.h"

/// What a finger does, through the real input path. Points are pixels from the top left.
namespace Gestures {

void Tap(Driver& driver, Vec2 pixel);
/// Scrolls the object into view first. Throws when it is out of sight or something else would take the tap.
void Tap(Driver& driver, const Ref<Object>& object);
void Drag(Driver& driver, Vec2 from, Vec2 to, double seconds);
void Back(Driver& driver);
/// The player leaves for another program and returns.
void LoseAndRegainFocus(Driver& driver);

}  // namespace Gestures
