#include "engine/draw/bitmap.h"

#include <cmath>
#include <utility>

namespace {

constexpr uint32_t kEvenBytes = 0x00ff00ff;
constexpr uint32_t kHalves = 0x00800080;
constexpr int kFullWeight = 256;
// Far beyond any screen, and safe to add and subtract.
constexpr float kFarthest = 1 << 24;

int ToCoordinate(float value) {
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kFarthest, kFarthest));
}

/// The source pixels that make up one scaled pixel. The weights add up to `kFullWeight`.
struct Taps {
  int first;
  std::vector<uint16_t> weights;
};

float SourcePosition(const Stretch& axis, float position) {
  const float middleEnd = axis.length - axis.margins[1];
  if (position < axis.margins[0]) return axis.begin + position / axis.margins[0] * axis.sourceMargins[0];
  if (position > middleEnd) return axis.end - (axis.length - position) / axis.margins[1] * axis.sourceMargins[1];
  const float fraction = (position - axis.margins[0]) / std::max(middleEnd - axis.margins[0], 1e-3f);
  return glm::mix(axis.begin + axis.sourceMargins[0], axis.end - axis.sourceMargins[1], fraction);
}

/// Averages over the span that each pixel covers. Widening that span to one source pixel gives bilinear filtering.
std::vector<Taps> TapsFor(const Stretch& axis, int sourceLength) {
  const float lowest = std::clamp(std::floor(axis.begin), 0.0f, sourceLength - 1.0f);
  const float highest = std::clamp(std::ceil(axis.end), lowest + 1, static_cast<float>(sourceLength));
  std::vector<Taps> all;
  for (int i = 0; i < axis.length; ++i) {
    const float from = SourcePosition(axis, i), to = SourcePosition(axis, i + 1);
    const float span = std::clamp(to - from, 1.0f, highest - lowest);
    const float start = std::clamp((from + to - span) / 2, lowest, std::max(lowest, highest - span));
    Taps& taps = all.emplace_back(Taps{static_cast<int>(start)});
    for (int next = taps.first + 1, given = 0; given < kFullWeight; ++next) {
      const int reached = next >= highest ? kFullWeight : std::lround(Clamp01((next - start) / span) * kFullWeight);
      taps.weights.push_back(reached - std::exchange(given, reached));
    }
  }
  return all;
}

/// Mixes rows into `mixed`, from column `left` on. Channels do not matter here, so it works on plain bytes.
void MixRows(const Bitmap& source, const Taps& taps, int left, std::vector<uint16_t>& sums, std::vector<Pixel>& mixed) {
  std::ranges::fill(sums, kFullWeight / 2);
  uint16_t* sum = sums.data();
  const size_t count = sums.size();
  for (int y = taps.first; const uint16_t weight : taps.weights) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(source.Row(y++) + left);
    for (size_t i = 0; i < count; ++i) sum[i] += bytes[i] * weight;
  }
  auto* out = reinterpret_cast<uint8_t*>(mixed.data());
  for (size_t i = 0; i < count; ++i) out[i] = sum[i] >> 8;
}

Pixel MixPixels(const Pixel* pixel, const Taps& taps) {
  uint32_t even = kHalves, odd = kHalves;
  for (const uint32_t weight : taps.weights) {
    even += (*pixel & kEvenBytes) * weight;
    odd += (*pixel++ >> 8 & kEvenBytes) * weight;
  }
  return (even >> 8 & kEvenBytes) | (odd & ~kEvenBytes);
}

}  // namespace

Pixel ToPixel(Color color) {
  const Color c = glm::clamp(color, 0.0f, 1.0f);
  const auto byte = [&](float channel) { return static_cast<Pixel>(std::lround(channel * c.a * 255)); };
  return byte(1) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

PixelRect PixelRect::Nearest(const Rect& rect) {
  return Around({glm::floor(rect.min + 0.5f), glm::floor(rect.max + 0.5f)});
}

PixelRect PixelRect::Around(const Rect& rect) {
  const Vec2 min = glm::floor(rect.min), max = glm::ceil(rect.max);
  return {ToCoordinate(min.x), ToCoordinate(min.y), ToCoordinate(max.x), ToCoordinate(max.y)};
}

Bitmap Resample(const Bitmap& source, const Stretch& across, const Stretch& down) {
  Bitmap result(across.length, down.length);
  if (result.pixels.empty() || source.pixels.empty()) return result;

  const std::vector<Taps> columns = TapsFor(across, source.width);
  int left = source.width, right = 0;
  for (const Taps& taps : columns) {
    left = std::min(left, taps.first);
    right = std::max<int>(right, taps.first + taps.weights.size());
  }
  std::vector<Pixel> mixed(right - left);
  std::vector<uint16_t> sums(mixed.size() * sizeof(Pixel));
  Pixel* out = result.Row(0);
  for (const Taps& rows : TapsFor(down, source.height)) {
    MixRows(source, rows, left, sums, mixed);
    for (const Taps& taps : columns) *out++ = MixPixels(mixed.data() + (taps.first - left), taps);
  }
  return result;
}

Bitmap Resample(const Bitmap& source, int width, int height) {
  return Resample(source, {0, source.Size().x, width}, {0, source.Size().y, height});
}
