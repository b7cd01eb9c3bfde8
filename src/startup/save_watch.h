#pragma once

#include "engine/scene/component.h"

/// Keeps trying to write what a full disk has held back, and tells the player once that progress is not being saved.
Routine WatchSaving();
/// Once a saved file could not be read, or the folder refuses writes, and saving has stopped, tells the player so and
/// closes the game.
Routine WatchForUnreadableSaves();
