#pragma once

#include "engine/base/math.h"

/// The desktop's window: it shows the scene, feeds it the user's input, and lends the game the clipboard, the
/// browser and the sound card.
namespace Window {

/// Throws `std::runtime_error` when there is no display.
void Open(const char* title, Vec2 size);
/// Runs frames until the window is closed or the game asks to quit.
void Run();

}  // namespace Window
