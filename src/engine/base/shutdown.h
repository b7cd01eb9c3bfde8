#pragma once

#include <functional>

/// Ends the program's threads when it exits, before any static object that they might use is destroyed.
namespace Shutdown {

/// Registers a step that stops and joins threads. The steps run on the main thread, the last added first.
void Add(std::function<void()> step);
/// True from just before the first step. Long work on other threads polls it and gives up.
bool Begun();

}  // namespace Shutdown
