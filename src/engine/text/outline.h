#pragma once

#include "engine/draw/bitmap.h"

/// Puts a disc of `radius` pixels under every pixel on the letters' edges, in `color`, and the letters over it. A half
/// covered pixel's disc is half a pixel smaller, which keeps the outline as smooth as the letters.
Bitmap Outlined(const Bitmap& letters, float radius, Color color);
