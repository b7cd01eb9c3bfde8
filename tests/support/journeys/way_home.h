#pragma once

#include "support/journeys/journey.h"

/// From wherever random input has led, takes the ways out that a player would until only the lobby is left. Throws,
/// naming the screens that are up, when there is no such way.
void FindWayHome(Journey& game);
