#include "engine/draw/bitmap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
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

// A coordinate is a float floored or ceiled, within the farthest either way, and 0 for what is not a number. Every
// layer of every frame rounds its rectangles several times, and flooring a float to a whole float before converting it
// costs several times what these take: a conversion drops the fraction towards zero, which one comparison mends.

int FloorToCoordinate(float value) {
  if (!(value > -kFarthest)) return std::isnan(value) ? 0 : static_cast<int>(-kFarthest);
  if (value >= kFarthest) return static_cast<int>(kFarthest);
  const int whole = static_cast<int>(value);
  return whole - (static_cast<float>(whole) > value);
}

int CeilToCoordinate(float value) {
  if (!(value < kFarthest)) return std::isnan(value) ? 0 : static_cast<int>(kFarthest);
  if (value <= -kFarthest) return static_cast<int>(-kFarthest);
  const int whole = static_cast<int>(value);
  return whole + (static_cast<float>(whole) < value);
}

/// `std::lround` of a channel already within 0 to 255, half away from zero: its fraction is found exactly. What is not
/// a number gives 0, as it does there once cast to a pixel.
Pixel RoundChannel(float value) {
  if (!(value >= 0)) return 0;
  const int whole = static_cast<int>(value);
  return static_cast<Pixel>(whole + (value - static_cast<float>(whole) >= 0.5f));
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

/// Mixes three layers of bytes by their weights in one pass, rounding as `AddWeighted` and `Round` do: most scaled
/// pixels of a picture shrunk by less than half have two or three taps, and one pass reads and writes each byte once.
/// The sum is the same whatever the order of its terms, and none overflows, as the weights add up to 256.
BYTE_LOOP void MixThree(const uint8_t* __restrict a, const uint8_t* __restrict b, const uint8_t* __restrict c,
                        const uint16_t* __restrict wa, const uint16_t* __restrict wb, const uint16_t* __restrict wc,
                        size_t count, uint8_t* __restrict out) {
  for (size_t i = 0; i < count; ++i) {
    out[i] = static_cast<uint16_t>(kFullWeight / 2 + a[i] * wa[i] + b[i] * wb[i] + c[i] * wc[i]) >> 8;
  }
}

/// The same with one weight for each layer.
BYTE_LOOP void MixThree(const uint8_t* __restrict a, const uint8_t* __restrict b, const uint8_t* __restrict c,
                        uint16_t wa, uint16_t wb, uint16_t wc, size_t count, uint8_t* __restrict out) {
  for (size_t i = 0; i < count; ++i) {
    out[i] = static_cast<uint16_t>(kFullWeight / 2 + a[i] * wa + b[i] * wb + c[i] * wc) >> 8;
  }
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
    zeros.assign(columns.size() * sizeof(Pixel), 0);
  }

  void Mix(const std::vector<Pixel>& mixed, Pixel* row, std::vector<Pixel>& gathered,
           std::vector<uint16_t>& sums) const {
    if (sources.size() <= 3) return MixFew(mixed, row, gathered);
    for (size_t tap = 0; tap < sources.size(); ++tap) {
      const int* index = sources[tap].data();
      Pixel* layer = gathered.data();
      for (size_t x = 0; x < sources[tap].size(); ++x) layer[x] = mixed.data()[index[x]];
      AddWeighted(sums.data(), reinterpret_cast<const uint8_t*>(layer), weights[tap].data(), sums.size(), tap == 0);
    }
    Round(sums.data(), sums.size(), row);
  }

  /// Up to three taps, gathered in one pass and mixed in another. A pixel's taps lie side by side, and one that it
  /// lacks has no weight, so any pixel will do: `mixed` has two more after its end.
  void MixFew(const std::vector<Pixel>& mixed, Pixel* row, std::vector<Pixel>& gathered) const {
    const size_t count = sources[0].size();
    const size_t taps = sources.size();
    Pixel *first = gathered.data(), *second = first + count, *third = second + count;
    const int* index = sources[0].data();
    for (size_t x = 0; x < count; ++x) {
      const Pixel* side = mixed.data() + index[x];
      first[x] = side[0];
      second[x] = side[1];
      third[x] = side[2];
    }
    const Pixel* layers[3] = {first, second, third};
    const uint16_t* none = zeros.data();
    const auto bytes = [&](int layer) { return reinterpret_cast<const uint8_t*>(layers[layer]); };
    MixThree(bytes(0), bytes(1), bytes(2), weights[0].data(), taps > 1 ? weights[1].data() : none,
             taps > 2 ? weights[2].data() : none, count * sizeof(Pixel), reinterpret_cast<uint8_t*>(row));
  }

  std::vector<std::vector<int>> sources;
  /// One for each byte.
  std::vector<std::vector<uint16_t>> weights;
  std::vector<uint16_t> zeros;
};

/// Mixes the source rows of scaled row `row` into `mixed`, from column `left` on.
void MixRows(const Bitmap& source, const Taps& taps, size_t row, int left, std::vector<uint16_t>& sums,
             std::vector<Pixel>& mixed) {
  const uint16_t* weights = taps.WeightsOf(row);
  const int count = taps.count[row];
  if (count <= 3) {
    // A missing tap has no weight: it reads the first row again.
    const auto bytes = [&](int tap) {
      return reinterpret_cast<const uint8_t*>(source.Row(taps.first[row] + (tap < count ? tap : 0)) + left);
    };
    const auto weight = [&](int tap) { return tap < count ? weights[tap] : uint16_t{0}; };
    return MixThree(bytes(0), bytes(1), bytes(2), weight(0), weight(1), weight(2), sums.size(),
                    reinterpret_cast<uint8_t*>(mixed.data()));
  }
  for (int tap = 0; tap < count; ++tap) {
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
  const auto byte = [&](float channel) { return RoundChannel(channel * c.a * 255); };
  return byte(1) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

PixelRect PixelRect::Nearest(const Rect& rect) {
  // Each edge is whole once floored, and flooring or ceiling it again leaves it as it is.
  const Vec2 min = rect.min + 0.5f, max = rect.max + 0.5f;
  return {FloorToCoordinate(min.x), FloorToCoordinate(min.y), FloorToCoordinate(max.x), FloorToCoordinate(max.y)};
}

PixelRect PixelRect::Around(const Rect& rect) {
  return {FloorToCoordinate(rect.min.x), FloorToCoordinate(rect.min.y), CeilToCoordinate(rect.max.x),
          CeilToCoordinate(rect.max.y)};
}

/// What scaling a picture needs beside its pixels: the taps of each axis, and the rows that it mixes into.
struct Resampling::Plan {
  Plan(const Bitmap& source, const Stretch& across, const Stretch& down)
      : columns(TapsFor(across, source.width)), rows(TapsFor(down, source.height)) {
    for (size_t x = 0; x < columns.size(); ++x) {
      left = std::min(left, columns.first[x]);
      right = std::max(right, columns.first[x] + columns.count[x]);
    }
    sideways.emplace(columns, left);
    mixed.resize(right - left + 2);
    gathered.resize(across.length * 3);
    sums.resize((right - left) * sizeof(Pixel));
    rowSums.resize(across.length * sizeof(Pixel));
  }

  Taps columns, rows;
  int left = std::numeric_limits<int>::max(), right = 0;
  std::optional<Across> sideways;
  std::vector<Pixel> mixed, gathered;
  std::vector<uint16_t> sums, rowSums;
};

Resampling::Resampling(const Bitmap& source, const Stretch& across, const Stretch& down)
    : m_Result(across.length, down.length) {
  if (!m_Result.pixels.empty() && !source.pixels.empty()) m_Plan = std::make_unique<Plan>(source, across, down);
}

Resampling::Resampling(Resampling&&) noexcept = default;
Resampling& Resampling::operator=(Resampling&&) noexcept = default;
Resampling::~Resampling() = default;

bool Resampling::Continue(const Bitmap& source, int rows) {
  if (!m_Plan) return true;
  Plan& plan = *m_Plan;
  ClearRows clear(source, plan.left, plan.right);
  // `mixed` ends with two pixels for the taps that a pixel lacks.
  const auto isMixed = [&](int row) {
    return std::equal(plan.mixed.begin(), plan.mixed.end() - 2, source.Row(row) + plan.left);
  };
  const int end = std::min(m_Next + rows, m_Result.height);
  for (; m_Next < end; ++m_Next) {
    // Clear rows mix to clear pixels, which the result already holds: a rendered text has many around its letters.
    const auto tapRows = std::views::iota(plan.rows.first[m_Next], plan.rows.first[m_Next] + plan.rows.count[m_Next]);
    if (std::ranges::all_of(tapRows, [&](int row) { return clear(row); })) continue;
    // Rows that are all the same as the last mix, as down the stretched middle of a panel, mix to it again, since
    // their weights add up to a whole: so the scaled row is the last one again.
    if (m_LastMixed >= 0 && std::ranges::all_of(tapRows, isMixed)) {
      std::copy_n(m_Result.Row(m_LastMixed), m_Result.width, m_Result.Row(m_Next));
      continue;
    }
    MixRows(source, plan.rows, m_Next, plan.left, plan.sums, plan.mixed);
    plan.sideways->Mix(plan.mixed, m_Result.Row(m_Next), plan.gathered, plan.rowSums);
    m_LastMixed = m_Next;
  }
  return m_Next == m_Result.height;
}

Bitmap Resample(const Bitmap& source, const Stretch& across, const Stretch& down) {
  Resampling resampling(source, across, down);
  resampling.Continue(source, down.length);
  return resampling.Take();
}

Bitmap Resample(const Bitmap& source, int width, int height) {
  return Resample(source, {0, source.Size().x, width}, {0, source.Size().y, height});
}
