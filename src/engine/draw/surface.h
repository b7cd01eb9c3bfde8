#pragma once

#include <memory>

#include "engine/draw/bitmap.h"

struct SDL_Surface;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Between `Bitmap` and SDL's surfaces, whose alpha is not premultiplied. A null surface gives an empty bitmap.
Bitmap ToBitmap(Surface surface);
Surface ToSurface(const Bitmap& bitmap);
