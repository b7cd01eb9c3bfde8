#include "engine/draw/surface.h"

#include <SDL.h>

#include <stdexcept>

namespace {

template <class Scale>
Pixel ScaleColor(Pixel pixel, Scale scale) {
  const Pixel alpha = pixel >> 24;
  if (alpha == 255) return pixel;
  if (alpha == 0) return 0;
  const auto channel = [&](int shift) { return std::min<Pixel>(scale(pixel >> shift & 255, alpha), 255) << shift; };
  return alpha << 24 | channel(16) | channel(8) | channel(0);
}

Pixel Premultiplied(Pixel pixel) {
  return ScaleColor(pixel, [](Pixel channel, Pixel alpha) { return (channel * alpha + 127) / 255; });
}

Pixel Straight(Pixel pixel) {
  return ScaleColor(pixel, [](Pixel channel, Pixel alpha) { return channel * 255 / alpha; });
}

Pixel* RowOf(const Surface& surface, int y) {
  return reinterpret_cast<Pixel*>(static_cast<char*>(surface->pixels) + y * surface->pitch);
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Bitmap ToBitmap(Surface surface) {
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  }
  if (!surface) return {};
  Bitmap bitmap(surface->w, surface->h);
  for (int y = 0; y < bitmap.height; ++y) {
    std::transform(RowOf(surface, y), RowOf(surface, y) + bitmap.width, bitmap.Row(y), Premultiplied);
  }
  return bitmap;
}

Surface ToSurface(const Bitmap& bitmap) {
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, bitmap.width, bitmap.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) throw std::runtime_error(SDL_GetError());
  for (int y = 0; y < bitmap.height; ++y) {
    std::transform(bitmap.Row(y), bitmap.Row(y) + bitmap.width, RowOf(surface, y), Straight);
  }
  return surface;
}
