#include "engine/draw/surface.h"

#include <SDL.h>

#include <stdexcept>

// The loop over a row is compiled a second time for processors with wider vectors, and picked when the program starts.
#ifdef __x86_64__
#define PIXEL_LOOP __attribute__((noinline, target_clones("avx2", "default")))
#else
#define PIXEL_LOOP __attribute__((noinline))
#endif

namespace {

template <class Scale>
Pixel ScaleColor(Pixel pixel, Scale scale) {
  const Pixel alpha = pixel >> 24;
  if (alpha == 255) return pixel;
  if (alpha == 0) return 0;
  const auto channel = [&](int shift) { return std::min<Pixel>(scale(pixel >> shift & 255, alpha), 255) << shift; };
  return alpha << 24 | channel(16) | channel(8) | channel(0);
}

/// Each channel times alpha, rounded: (channel * alpha + 127) / 255. Without branches the loop can use vectors, and
/// for all the values that this divides, times 0x8081 and down by 23 bits is the same as dividing by 255.
PIXEL_LOOP void Premultiply(const Pixel* from, Pixel* to, int count) {
  for (int i = 0; i < count; ++i) {
    const Pixel pixel = from[i], alpha = pixel >> 24;
    const auto channel = [&](int shift) { return ((pixel >> shift & 255) * alpha + 127) * 0x8081 >> 23 << shift; };
    to[i] = alpha << 24 | channel(16) | channel(8) | channel(0);
  }
}

Pixel Straight(Pixel pixel) {
  return ScaleColor(pixel, [](Pixel channel, Pixel alpha) { return channel * 255 / alpha; });
}

Pixel* RowOf(const Surface& surface, int y) {
  return reinterpret_cast<Pixel*>(static_cast<char*>(surface->pixels) + y * surface->pitch);
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Bitmap ToBitmap(Surface surface, int margin) {
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  }
  if (!surface) return {};
  Bitmap bitmap(surface->w + 2 * margin, surface->h + 2 * margin);
  for (int y = 0; y < surface->h; ++y) Premultiply(RowOf(surface, y), bitmap.Row(y + margin) + margin, surface->w);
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
