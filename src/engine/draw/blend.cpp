#include "engine/draw/blend.h"

#include <cstring>

namespace {

// Four pixels at a time, in the compiler's portable vectors. For multiplying, a pixel's channels are spread over two
// vectors of 16-bit lanes: blue and red, and green and alpha. Factors run from 0 to 256.
constexpr int kLanes = 4;
using Four = uint32_t __attribute__((vector_size(16)));
using Wide = uint16_t __attribute__((vector_size(16)));

Wide Even(Four pixels) { return Wide(pixels) & 255; }
Wide Odd(Four pixels) { return Wide(pixels) >> 8; }
Four Narrow(Wide even, Wide odd) { return Four(even >> 8 | (odd & 0xff00)); }
Wide ForBothChannels(Four factors) { return Wide(factors | factors << 16); }
Wide AsFactors(Wide bytes) { return bytes + (bytes >> 7); }

Four Over(Four source, Four target) {
  const Wide rest = ForBothChannels(256 - (source >> 24));
  return source + Narrow(Even(target) * rest, Odd(target) * rest);
}

Four Mix(Four from, Four to, Wide share) {
  const Wide rest = 256 - share;
  return Narrow(Even(from) * rest + Even(to) * share, Odd(from) * rest + Odd(to) * share);
}

Four Load(const Pixel* from, int count) {
  Four pixels{};
  if (count == kLanes) {
    std::memcpy(&pixels, from, sizeof pixels);
  } else {
    pixels = Four{from[0], count > 1 ? from[1] : 0, count > 2 ? from[2] : 0, 0};
  }
  return pixels;
}

/// Fills a row with what `compute(at, lanes)` gives for each group of pixels.
template <class Compute>
void InFours(Pixel* target, int count, Compute compute) {
  int at = 0;
  for (; at + kLanes <= count; at += kLanes) {
    const Four result = compute(at, kLanes);
    std::memcpy(target + at, &result, sizeof result);
  }
  if (at == count) return;
  const Four result = compute(at, count - at);
  for (int lane = 0; lane < kLanes - 1; ++lane) {
    if (at + lane < count) target[at + lane] = result[lane];
  }
}

}  // namespace

void BlendRow(Pixel* target, const Pixel* source, int count, Pixel tint) {
  if (tint == kUntinted) {
    InFours(target, count, [=](int at, int lanes) { return Over(Load(source + at, lanes), Load(target + at, lanes)); });
    return;
  }
  const Wide even = AsFactors(Even(Four{} + tint)), odd = AsFactors(Odd(Four{} + tint));
  InFours(target, count, [=](int at, int lanes) {
    const Four pixels = Load(source + at, lanes);
    return Over(Narrow(Even(pixels) * even, Odd(pixels) * odd), Load(target + at, lanes));
  });
}

void BlendColor(Pixel* target, Pixel color, int count) {
  InFours(target, count, [=](int at, int lanes) { return Over(Four{} + color, Load(target + at, lanes)); });
}

void SampleRow(Pixel* samples, int count, const Bitmap& source, Vec2 start, Vec2 step) {
  // Positions are 16.16 fixed point. What lies left of or above the bitmap wraps round to beyond its other side.
  const auto fixed = [](float value) { return static_cast<uint32_t>(static_cast<int64_t>(value * 65536)); };
  const Four lane{0, 1, 2, 3};
  const uint32_t stepX = fixed(step.x), stepY = fixed(step.y), width = source.width, height = source.height;
  const Four firstX = fixed(start.x - 0.5f) + lane * stepX, firstY = fixed(start.y - 0.5f) + lane * stepY;
  const Pixel* pixels = source.pixels.data();

  InFours(samples, count, [=](uint32_t at, int) {
    const Four x = firstX + at * stepX, y = firstY + at * stepY;
    const Four column = x >> 16, row = y >> 16;
    const auto interior = (column < width - 1) & (row < height - 1);
    const Wide across = ForBothChannels(x >> 8 & 255), down = ForBothChannels(y >> 8 & 255);
    const auto filter = [&](auto read) {
      const auto corner = [&](int dx, int dy) {
        return Four{read(0, dx, dy), read(1, dx, dy), read(2, dx, dy), read(3, dx, dy)};
      };
      return Mix(Mix(corner(0, 0), corner(1, 0), across), Mix(corner(0, 1), corner(1, 1), across), down);
    };
    if (interior[0] & interior[1] & interior[2] & interior[3]) {
      return filter([&](int i, int dx, int dy) { return (pixels + (row[i] * width + column[i]))[dy * width + dx]; });
    }
    return filter([&](int i, int dx, int dy) {
      const uint16_t u = column[i] + dx, v = row[i] + dy;
      return u < width && v < height ? pixels[v * width + u] : 0;
    });
  });
}
