#include "engine/draw/bitmap.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <utility>

// The loops over bytes are compiled a second time for processors with wider vectors, and picked when the program
// starts. They add and multiply whole numbers, so both give the same pixels.
#ifdef __x86_64__
#define BYTE_LOOP __attribute__((noinline, target_clones("avx2", "default")))
#else
#define BYTE_LOOP __attribute__((noinline))
#endif

namespace {

constexpr int kFullWeight = 256;
// Far beyond any screen, and safe to add and subtract.
constexpr float kFarthest = 1 << 24;

int ToCoordinate(float value) {
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kFarthest, kFarthest));
}

/// The source pixels that make up each scaled pixel along one axis: for pixel i, `count[i]` weights from `offset[i]`
/// on, for the source pixels from `first[i]` on. Each pixel's weights add up to `kFullWeight`. They lie in one array,
/// since scaling spends most of its time walking them.
struct Taps {
  std::vector<int> first;
  std::vector<int> offset;
  std::vector<int> count;
  std::vector<uint16_t> weights;

  size_t size() const { return first.size(); }
  const uint16_t* WeightsOf(size_t i) const { return weights.data() + offset[i]; }
};

float SourcePosition(const Stretch& axis, float position) {
  const float middleEnd = axis.length - axis.margins[1];
  if (position < axis.margins[0]) return axis.begin + position / axis.margins[0] * axis.sourceMargins[0];
  if (position > middleEnd) return axis.end - (axis.length - position) / axis.margins[1] * axis.sourceMargins[1];
  const float fraction = (position - axis.margins[0]) / std::max(middleEnd - axis.margins[0], 1e-3f);
  return glm::mix(axis.begin + axis.sourceMargins[0], axis.end - axis.sourceMargins[1], fraction);
}

/// Averages over the span that each pixel covers. Widening that span to one source pixel gives bilinear filtering.
Taps TapsFor(const Stretch& axis, int sourceLength) {
  const float lowest = std::clamp(std::floor(axis.begin), 0.0f, sourceLength - 1.0f);
  const float highest = std::clamp(std::ceil(axis.end), lowest + 1, static_cast<float>(sourceLength));
  Taps all;
  for (int i = 0; i < axis.length; ++i) {
    const float from = SourcePosition(axis, i), to = SourcePosition(axis, i + 1);
    const float span = std::clamp(to - from, 1.0f, highest - lowest);
    const float start = std::clamp((from + to - span) / 2, lowest, std::max(lowest, highest - span));
    all.first.push_back(static_cast<int>(start));
    all.offset.push_back(all.weights.size());
    for (int next = all.first.back() + 1, given = 0; given < kFullWeight; ++next) {
      const int reached = next >= highest ? kFullWeight : std::lround(Clamp01((next - start) / span) * kFullWeight);
      all.weights.push_back(reached - std::exchange(given, reached));
    }
    all.count.push_back(all.weights.size() - all.offset.back());
  }
  return all;
}

/// Adds each of `count` bytes times its weight to `sums`, or with `first` starts them with it and half a step for the
/// rounding. The channels of a pixel are mixed alike, so this works on plain bytes, and the compiler can use wide
/// vectors. No sum overflows, as a pixel's weights add up to 256.
BYTE_LOOP void AddWeighted(uint16_t* sum, const uint8_t* bytes, const uint16_t* weight, size_t count, bool first) {
  if (first) {
    for (size_t i = 0; i < count; ++i) sum[i] = kFullWeight / 2 + bytes[i] * weight[i];
  } else {
    for (size_t i = 0; i < count; ++i) sum[i] += bytes[i] * weight[i];
  }
}

/// The same with one weight for all.
BYTE_LOOP void AddWeighted(uint16_t* sum, const uint8_t* bytes, uint16_t weight, size_t count, bool first) {
  if (first) {
    for (size_t i = 0; i < count; ++i) sum[i] = kFullWeight / 2 + bytes[i] * weight;
  } else {
    for (size_t i = 0; i < count; ++i) sum[i] += bytes[i] * weight;
  }
}

BYTE_LOOP void Round(const uint16_t* sums, size_t count, Pixel* row) {
  auto* out = reinterpret_cast<uint8_t*>(row);
  for (size_t i = 0; i < count; ++i) out[i] = sums[i] >> 8;
}

/// How a row is mixed across: in layers, one for each tap a pixel may have. Layer t takes pixel t of each scaled
/// pixel's taps, or any with no weight where it has fewer. Gathering a layer is a plain copy, and mixing it is
/// done byte by byte, which is much faster than mixing pixel by pixel.
struct Across {
  Across(const Taps& columns, int left) {
    int most = 0;
    for (const int count : columns.count) most = std::max(most, count);
    for (int tap = 0; tap < most; ++tap) {
      std::vector<int>& index = sources.emplace_back();
      std::vector<uint16_t>& weight = weights.emplace_back();
      for (size_t x = 0; x < columns.size(); ++x) {
        const bool has = tap < columns.count[x];
        index.push_back(columns.first[x] - left + (has ? tap : 0));
        weight.insert(weight.end(), sizeof(Pixel), has ? columns.WeightsOf(x)[tap] : 0);
      }
    }
  }

  void Mix(const std::vector<Pixel>& mixed, Pixel* row, std::vector<Pixel>& gathered,
           std::vector<uint16_t>& sums) const {
    for (size_t tap = 0; tap < sources.size(); ++tap) {
      const int* index = sources[tap].data();
      Pixel* layer = gathered.data();
      for (size_t x = 0; x < gathered.size(); ++x) layer[x] = mixed.data()[index[x]];
      AddWeighted(sums.data(), reinterpret_cast<const uint8_t*>(layer), weights[tap].data(), sums.size(), tap == 0);
    }
    Round(sums.data(), sums.size(), row);
  }

  std::vector<std::vector<int>> sources;
  /// One for each byte.
  std::vector<std::vector<uint16_t>> weights;
};

/// Mixes the source rows of scaled row `row` into `mixed`, from column `left` on.
void MixRows(const Bitmap& source, const Taps& taps, size_t row, int left, std::vector<uint16_t>& sums,
             std::vector<Pixel>& mixed) {
  const uint16_t* weights = taps.WeightsOf(row);
  for (int tap = 0; tap < taps.count[row]; ++tap) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(source.Row(taps.first[row] + tap) + left);
    AddWeighted(sums.data(), bytes, weights[tap], sums.size(), tap == 0);
  }
  Round(sums.data(), sums.size(), mixed.data());
}

/// Whether rows of a picture are clear from column `left` up to `right`, each looked at once, when first asked.
class ClearRows {
 public:
  ClearRows(const Bitmap& source, int left, int right)
      : m_Source(source), m_Left(left), m_Right(right), m_Known(source.height, kUnknown) {}

  bool operator()(int y) {
    if (m_Known[y] == kUnknown) {
      const Pixel* row = m_Source.Row(y);
      m_Known[y] = std::all_of(row + m_Left, row + m_Right, [](Pixel pixel) { return pixel == 0; });
    }
    return m_Known[y];
  }

 private:
  static constexpr int8_t kUnknown = -1;
  const Bitmap& m_Source;
  int m_Left, m_Right;
  std::vector<int8_t> m_Known;
};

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

  const Taps columns = TapsFor(across, source.width);
  int left = source.width, right = 0;
  for (size_t x = 0; x < columns.size(); ++x) {
    left = std::min(left, columns.first[x]);
    right = std::max(right, columns.first[x] + columns.count[x]);
  }
  std::vector<Pixel> mixed(right - left), gathered(result.width);
  std::vector<uint16_t> sums(mixed.size() * sizeof(Pixel)), rowSums(gathered.size() * sizeof(Pixel));
  const Across sideways(columns, left);
  const Taps rows = TapsFor(down, source.height);
  ClearRows clear(source, left, right);
  // The scaled row that `mixed` was last mixed for.
  int lastMixed = -1;
  const auto isMixed = [&](int row) { return std::equal(mixed.begin(), mixed.end(), source.Row(row) + left); };
  for (size_t y = 0; y < rows.size(); ++y) {
    // Clear rows mix to clear pixels, which the result already holds: a rendered text has many around its letters.
    const auto tapRows = std::views::iota(rows.first[y], rows.first[y] + rows.count[y]);
    if (std::ranges::all_of(tapRows, [&](int row) { return clear(row); })) continue;
    // Rows that are all the same as the last mix, as down the stretched middle of a panel, mix to it again, since
    // their weights add up to a whole: so the scaled row is the last one again.
    if (lastMixed >= 0 && std::ranges::all_of(tapRows, isMixed)) {
      std::copy_n(result.Row(lastMixed), result.width, result.Row(static_cast<int>(y)));
      continue;
    }
    MixRows(source, rows, y, left, sums, mixed);
    sideways.Mix(mixed, result.Row(y), gathered, rowSums);
    lastMixed = static_cast<int>(y);
  }
  return result;
}

Bitmap Resample(const Bitmap& source, int width, int height) {
  return Resample(source, {0, source.Size().x, width}, {0, source.Size().y, height});
}
