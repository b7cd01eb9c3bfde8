#pragma once

#include <memory>

#include "engine/draw/bitmap.h"

struct SDL_Surface;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Between `Bitmap` and SDL's surfaces, whose alpha is not premultiplied. A null surface gives an empty bitmap; a
/// `margin` is a border of clear pixels around the surface's, as a picture to be scaled needs.
Bitmap ToBitmap(Surface surface, int margin = 0);
Surface ToSurface(const Bitmap& bitmap);
