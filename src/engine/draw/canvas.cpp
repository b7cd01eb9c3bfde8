#include "engine/draw/canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>
#include "engine/draw/blend.h"
#include "engine/draw/ink_mask.h"

namespace {

constexpr int kTileWidth = Canvas::kTileWidth;
constexpr int kTileHeight = Canvas::kTileHeight;
constexpr Pixel kBackground = 0xff140a2b;

bool Upright(const Affine& affine) { return affine.xAxis.y == 0 && affine.yAxis.x == 0; }

bool HidesWhatIsBelow(const Layer& layer) {
  return layer.tint >> 24 == 255 && (!layer.stamp || (layer.stamp->opaque && !layer.filtered));
}

/// Of a row of the stamp, the pixels that hide what is below them.
std::pair<int, int> SolidIn(const Stamp& stamp, int row) {
  if (stamp.opaque) return {0, stamp.bitmap.width};
  // A stamp made by hand may have no runs.
  if (static_cast<size_t>(row) >= stamp.solid.size()) return {0, 0};
  return stamp.solid[row];
}

// Rows of a tile lie a screen's width apart in memory, which the processor does not foresee, and drawing them waits
// on memory far more than on arithmetic. So each row is asked for this many rows before it is drawn. Nearer or further
// ahead, a distance of each path's own, the next tile's first rows asked for early, or the screen's rows asked for to
// be written were none of them faster.
constexpr int kRowsAhead = 3;

// Inlined by force: as a function of its own, the compiler finds that it changes nothing and leaves out every call.
[[gnu::always_inline]] inline void Prefetch(const Pixel* row, int count) {
  if (count <= 0) return;
  constexpr int kPixelsPerLine = 64 / sizeof(Pixel);
  for (int at = 0; at < count; at += kPixelsPerLine) __builtin_prefetch(row + at);
  __builtin_prefetch(row + count - 1);
}

/// Puts a row of a stamp, multiplied by `tint`, over the screen. Within the row's `solid` run, which may reach
/// beyond it, every pixel is opaque: untinted it hides what is below, and tinted it leaves the same share of it.
void BlendStampRow(Pixel* target, const Pixel* source, int count, Pixel tint, std::pair<int, int> solid) {
  // A shorter run would not pay for the pieces around it.
  constexpr int kLeastSolid = 32;
  const int from = std::clamp(solid.first, 0, count), to = std::clamp(solid.second, from, count);
  if (to - from < kLeastSolid) return BlendRow(target, source, count, tint);
  if (from > 0) BlendRow(target, source, from, tint);
  if (tint == kUntinted) {
    std::copy_n(source + from, to - from, target + from);
  } else {
    BlendOpaqueRow(target + from, source + from, to - from, tint);
  }
  if (to < count) BlendRow(target + to, source + to, count - to, tint);
}

/// Whether the pixels of `stamp` from `left`, `top` on that fall on `area` are all opaque.
bool SolidOver(const Stamp& stamp, int left, int top, const PixelRect& area) {
  if (stamp.opaque) return true;
  for (int line = 0; line < area.Height(); ++line) {
    const auto [from, to] = SolidIn(stamp, top + line);
    if (from > left || to < left + area.Width()) return false;
  }
  return true;
}

/// Whether a layer that is not wholly opaque, or is stretched, still hides all of `area`, which it covers. It reads
/// the same pixels of the stamp as drawing does: a stretched layer's pixel is mixed from four, and all four must hide.
bool HidesAll(const Layer& layer, const PixelRect& area) {
  if (layer.tint >> 24 != 255 || !layer.stamp || layer.stamp->bitmap.pixels.empty()) return false;
  const Stamp& stamp = *layer.stamp;
  const Vec2 start = layer.toStamp * (Vec2{area.left, area.top} + 0.5f);
  if (!layer.filtered) return SolidOver(stamp, static_cast<int>(start.x), static_cast<int>(start.y), area);
  if (!Upright(layer.toStamp)) return false;
  const int64_t first = static_cast<int32_t>(ToFixed(start.x - 0.5f));
  const int64_t last =
      first + static_cast<int64_t>(static_cast<int32_t>(ToFixed(layer.toStamp.xAxis.x))) * (area.Width() - 1);
  if (std::min(first, last) < 0) return false;
  const int64_t left = std::min(first, last) >> 16, right = (std::max(first, last) >> 16) + 1;
  for (int line = 0; line < area.Height(); ++line) {
    const float y = start.y + layer.toStamp.yAxis.y * static_cast<float>(line);
    const int64_t top = static_cast<int32_t>(ToFixed(y - 0.5f));
    if (top < 0 || (top >> 16) + 1 >= stamp.bitmap.height) return false;
    for (const int64_t row : {top >> 16, (top >> 16) + 1}) {
      const auto [from, to] = SolidIn(stamp, static_cast<int>(row));
      if (from > left || to <= right) return false;
    }
  }
  return true;
}

/// Whether a layer may be drawn together with those next to it: it is a plain colour or moves by whole pixels, and
/// lies over all of `area`.
bool JoinsRun(const Layer& layer, const PixelRect& area) {
  return !layer.filtered && layer.bounds.Intersection(area) == area;
}

/// Calls `each(first, end)` for the stretches of the samples at `start` + i `step`, for i from `from` to `to`, that
/// may read ink. The mask is asked for each group of 8, and those that would only be clear are left out.
template <class Each>
void ForInkedSamples(const InkMask& mask, Vec2 start, Vec2 step, int from, int to, Each each) {
  constexpr int kGroup = 8, kGroups = 16;
  for (int chunk = from; chunk < to; chunk += kGroup * kGroups) {
    const int end = std::min(chunk + kGroup * kGroups, to);
    const int groups = (end - chunk + kGroup - 1) / kGroup;
    const uint32_t inked = ~mask.ClearGroups(start, step, chunk, end) & ((1u << groups) - 1);
    for (int group = 0; inked >> group;) {
      group += std::countr_zero(inked >> group);
      const int after = group + std::countr_one(inked >> group);
      each(chunk + group * kGroup, std::min(chunk + after * kGroup, end));
      group = after;
    }
  }
}

/// How far beyond a bitmap samples may still read it, for `count` steps. A bilinear sample reaches half a pixel
/// beyond its position, and the samples' fixed point drifts from the exact positions by up to a 65536th of a pixel a
/// step.
float SlackFor(int count) { return 0.5f + static_cast<float>(count + 2) / 65536; }

/// Whether samples that stay at `position` along an axis of `size` pixels may fall on it.
bool Within(float position, float size, float slack) {
  const float low = -slack - position, high = size + slack - position;
  return !(low >= 0 || high <= 0);
}

/// Of the samples at `start` + i `step`, for i from 0 to `count`, the range that may fall on the bitmap. Those
/// outside it are transparent, and would leave the screen as it is. It errs by a pixel on the safe side.
std::pair<int, int> FootprintIn(const Bitmap& bitmap, Vec2 start, Vec2 step, int count) {
  const float slack = SlackFor(count);
  float from = 0, to = static_cast<float>(count);
  for (int axis = 0; axis < 2; ++axis) {
    if (step[axis] == 0) {
      if (!Within(start[axis], bitmap.Size()[axis], slack)) return {0, 0};
      continue;
    }
    const float low = -slack - start[axis], high = bitmap.Size()[axis] + slack - start[axis];
    const float a = low / step[axis], b = high / step[axis];
    from = std::max(from, std::min(a, b) - 1);
    to = std::min(to, std::max(a, b) + 1);
  }
  if (!(from < to)) return {0, 0};
  return {static_cast<int>(std::floor(from)), static_cast<int>(std::ceil(to))};
}

}  // namespace

PixelRect Canvas::Show(const std::vector<Layer>& layers, int width, int height) {
  if (width != m_Pixels.width || height != m_Pixels.height) Resize(width, height);
  const Layer background{.tint = kBackground, .bounds = m_Pixels.Area()};
  for (Tile& tile : m_Tiles) std::swap(tile.looks, tile.lastLooks);
  AddToTiles(background);
  for (const Layer& layer : layers) AddToTiles(layer);

  PixelRect changed{width, height, 0, 0};
  bool keeps = false;
  for (Tile& tile : m_Tiles) {
    if (std::exchange(tile.shown, tile.wanted.value) == tile.wanted.value) continue;
    DrawTile(tile);
    keeps |= tile.kept > 0;
    changed = {std::min(changed.left, tile.area.left), std::min(changed.top, tile.area.top),
               std::max(changed.right, tile.area.right), std::max(changed.bottom, tile.area.bottom)};
  }
  m_Across.EndFrame();
  m_Masks.EndFrame();
  m_Samples.EndFrame();
  // Once the screen has settled for a while, what was kept is let go, to spare the memory. Not at once: fades follow
  // one another within a few frames (a dialog that pops in over a dim, a screen that fades in as another fades out),
  // and a kept copy taken anew each time costs its frame up to 2 ms where its memory is new to the process.
  m_FramesSettled = keeps ? 0 : m_FramesSettled + 1;
  if (m_FramesSettled > kFramesKept && !m_Kept.pixels.empty()) {
    for (Tile& tile : m_Tiles) tile.kept = 0;
    m_Kept = {};
  }
  return changed;
}

void Canvas::DrawTile(Tile& tile) {
  const auto lookOfLowest = [&](size_t count) {
    Fingerprint look;
    for (size_t i = 0; i < count; ++i) look.Add(tile.looks[i]);
    return look.value;
  };
  if (tile.kept > tile.layers.size() || (tile.kept > 0 && lookOfLowest(tile.kept) != tile.keptLook)) tile.kept = 0;
  // Keeping pays when it spares at least two layers.
  constexpr size_t kLeastKept = 2;
  const auto changes = std::ranges::mismatch(tile.looks, tile.lastLooks).in1 - tile.looks.begin();
  const size_t steady = static_cast<size_t>(changes);
  const bool keeps = steady >= kLeastKept && steady > tile.kept;
  // A run of layers ends where the lowest are to be kept, so that they can be copied there.
  const size_t keepAt = keeps ? steady : tile.layers.size();
  size_t next = DrawLowest(tile, tile.kept, keepAt);
  while (next < tile.layers.size()) {
    if (keeps && next == steady) {
      if (m_Kept.pixels.empty()) m_Kept = Bitmap(m_Pixels.width, m_Pixels.height);
      CopyTile(tile.area, m_Pixels, m_Kept);
      tile.kept = steady;
      tile.keptLook = lookOfLowest(steady);
    }
    const size_t end = RunEnd(tile, next, next < keepAt ? keepAt : tile.layers.size());
    // A layer alone is drawn as it is, which may copy it or skip its clear parts.
    if (end - next >= 2) {
      DrawRun(tile, next, end, m_Pixels.Row(tile.area.top) + tile.area.left, m_Pixels.width);
      next = end;
      continue;
    }
    const Layer& layer = *tile.layers[next++];
    Draw(layer, layer.bounds.Intersection(tile.area));
  }
}

size_t Canvas::RunEnd(const Tile& tile, size_t from, size_t limit) const {
  const PixelRect& area = tile.area;
  size_t end = from;
  const size_t most = std::min(limit, from + kMostRowLayers);
  while (end < most && JoinsRun(*tile.layers[end], area)) ++end;
  return end;
}

size_t Canvas::DrawLowest(const Tile& tile, size_t kept, size_t limit) {
  const PixelRect& area = tile.area;
  if (kept > 0) {
    const size_t end = RunEnd(tile, kept, limit);
    if (end == kept) {
      CopyTile(area, m_Kept, m_Pixels);
    } else {
      DrawRun(tile, kept, end, m_Kept.Row(area.top) + area.left, m_Kept.width);
    }
    return end;
  }
  if (tile.layers.empty()) return 0;
  const Layer& lowest = *tile.layers.front();
  const size_t end = RunEnd(tile, 1, limit);
  if (end == 1 || lowest.bounds.Intersection(area) != area) return 0;
  if (!lowest.stamp && lowest.tint >> 24 == 255) {
    Pixel colour[kTileWidth];
    std::fill_n(colour, area.Width(), lowest.tint);
    DrawRun(tile, 1, end, colour, 0);
    return end;
  }
  // Untinted and hiding all that is below it, a stamp comes out as it is, and the layers over it are put on its rows.
  if (lowest.stamp && !lowest.filtered && lowest.tint == kUntinted && HidesAll(lowest, area)) {
    const Vec2 start = lowest.toStamp * (Vec2{area.left, area.top} + 0.5f);
    const Bitmap& bitmap = lowest.stamp->bitmap;
    DrawRun(tile, 1, end, bitmap.Row(static_cast<int>(start.y)) + static_cast<int>(start.x), bitmap.width);
    return end;
  }
  return 0;
}

// A run is blended for one tile at a time, even where the tiles beside it in its row of tiles start with the same run.
// Blending such neighbours in one pass over their joined width was measured as no faster in the frames of a fade: a
// run already reads its stamps and writes the screen about as fast as memory gives and takes them, and a longer piece
// of each row only changes the order in which it does.
void Canvas::DrawRun(const Tile& tile, size_t from, size_t to, const Pixel* below, int stride) {
  const PixelRect& area = tile.area;
  const int count = area.Width(), layers = static_cast<int>(to - from);
  RowLayer rows[kMostRowLayers];
  // A plain colour is a row of it that the rows of the screen share.
  Pixel colours[kMostRowLayers][kTileWidth];
  for (int at = 0; at < layers; ++at) {
    const Layer& layer = *tile.layers[from + at];
    if (!layer.stamp) {
      std::fill_n(colours[at], count, layer.tint);
      rows[at] = {.source = colours[at]};
      continue;
    }
    const Vec2 start = layer.toStamp * (Vec2{area.left, area.top} + 0.5f);
    const Bitmap& bitmap = layer.stamp->bitmap;
    const int top = static_cast<int>(start.y), left = static_cast<int>(start.x);
    rows[at] = {bitmap.Row(top) + left, bitmap.width, layer.tint, SolidOver(*layer.stamp, left, top, area)};
  }
  BlendLayersRows(m_Pixels.Row(area.top) + area.left, m_Pixels.width, below, stride, rows, layers, area.Height(), count,
                  kRowsAhead);
}

void Canvas::CopyTile(const PixelRect& area, const Bitmap& from, Bitmap& to) {
  for (int y = area.top; y < std::min(area.top + kRowsAhead, area.bottom); ++y)
    Prefetch(from.Row(y) + area.left, area.Width());
  for (int y = area.top; y < area.bottom; ++y) {
    if (y + kRowsAhead < area.bottom) Prefetch(from.Row(y + kRowsAhead) + area.left, area.Width());
    std::copy_n(from.Row(y) + area.left, area.Width(), to.Row(y) + area.left);
  }
}

void Canvas::Resize(int width, int height) {
  m_Pixels = Bitmap(width, height);
  m_Kept = {};
  m_TileColumns = (width + kTileWidth - 1) / kTileWidth;
  m_Tiles.clear();
  for (int y = 0; y < height; y += kTileHeight) {
    for (int x = 0; x < width; x += kTileWidth) {
      m_Tiles.push_back({m_Pixels.Area().Intersection({x, y, x + kTileWidth, y + kTileHeight})});
    }
  }
}

void Canvas::ExpectUpright(const Layer& layer) {
  const PixelRect& bounds = layer.bounds;
  for (int column = bounds.left / kTileWidth; column * kTileWidth < bounds.right; ++column) {
    const int left = std::max(bounds.left, column * kTileWidth);
    const int right = std::min(bounds.right, (column + 1) * kTileWidth);
    // As drawing finds it in each tile of the column: not being turned, it does not depend on the tile's top.
    const float startX = (layer.toStamp * (Vec2{left, bounds.top} + 0.5f)).x;
    m_Across.Expect(*layer.stamp, startX, layer.toStamp.xAxis.x, right - left);
  }
}

void Canvas::AddToTiles(const Layer& layer) {
  const PixelRect& bounds = layer.bounds;
  if (layer.stamp && layer.filtered && Upright(layer.toStamp) && !bounds.Empty()) ExpectUpright(layer);
  const uint64_t look = Fingerprint().Add(layer.stamp ? layer.stamp->key : 0, layer.tint, bounds, layer.toStamp).value;
  const bool hides = HidesWhatIsBelow(layer);
  for (int row = bounds.top / kTileHeight; row * kTileHeight < bounds.bottom; ++row) {
    for (int column = bounds.left / kTileWidth; column * kTileWidth < bounds.right; ++column) {
      Tile& tile = m_Tiles[row * m_TileColumns + column];
      if (bounds.Intersection(tile.area) == tile.area && (hides || HidesAll(layer, tile.area))) {
        tile.layers.clear();
        tile.looks.clear();
        tile.wanted = {};
      }
      tile.layers.push_back(&layer);
      tile.looks.push_back(look);
      tile.wanted.Add(look);
    }
  }
}

void Canvas::Draw(const Layer& layer, const PixelRect& area) {
  if (layer.stamp && !layer.filtered) return DrawSnapped(layer, area);
  if (layer.stamp && Upright(layer.toStamp)) return DrawUpright(layer, area);
  if (layer.stamp) return DrawTurned(layer, area);
  for (int line = 0; line < area.Height(); ++line)
    BlendColor(m_Pixels.Row(area.top + line) + area.left, layer.tint, area.Width());
}

void Canvas::DrawTurned(const Layer& layer, const PixelRect& area) {
  const Stamp& stamp = *layer.stamp;
  KeptSamples::Samples* const kept = m_Samples.For({stamp.key, stamp.bitmap.pixels.data(), layer.toStamp, area});
  // Its mask is asked for even where the samples are kept, so that it stays while the picture is drawn.
  const InkMask* mask = m_Masks.For(stamp);
  if (kept && kept->ready) return BlendKept(*kept, layer.tint, area);
  const int count = area.Width();
  const Vec2 start = layer.toStamp * (Vec2{area.left, area.top} + 0.5f);
  for (int line = 0; line < area.Height(); ++line) {
    Pixel* target = m_Pixels.Row(area.top + line) + area.left;
    const Vec2 rowStart = start + layer.toStamp.yAxis * static_cast<float>(line);
    const auto [from, to] = FootprintIn(stamp.bitmap, rowStart, layer.toStamp.xAxis, count);
    const auto draw = [&](int first, int end) {
      Pixel own[kTileWidth];
      Pixel* samples = own;
      if (kept) {
        kept->runs.push_back({static_cast<int16_t>(line), static_cast<int16_t>(first), static_cast<int16_t>(end)});
        kept->pixels.resize(kept->pixels.size() + (end - first));
        samples = kept->pixels.data() + kept->pixels.size() - (end - first);
      }
      SampleRow(samples, end - first, stamp.bitmap, rowStart, layer.toStamp.xAxis, first);
      BlendRow(target + first, samples, end - first, layer.tint);
    };
    if (mask) {
      ForInkedSamples(*mask, rowStart, layer.toStamp.xAxis, from, to, draw);
    } else {
      draw(from, to);
    }
  }
  if (kept) kept->ready = true;
}

void Canvas::BlendKept(const KeptSamples::Samples& kept, Pixel tint, const PixelRect& area) {
  const Pixel* samples = kept.pixels.data();
  for (const auto& [line, first, end] : kept.runs) {
    BlendRow(m_Pixels.Row(area.top + line) + area.left + first, samples, end - first, tint);
    samples += end - first;
  }
}

void Canvas::DrawSnapped(const Layer& layer, const PixelRect& area) {
  const int count = area.Width(), height = area.Height();
  const Vec2 start = layer.toStamp * (Vec2{area.left, area.top} + 0.5f);
  const int top = static_cast<int>(start.y), left = static_cast<int>(start.x);
  const auto source = [&](int line) { return layer.stamp->bitmap.Row(top + line) + left; };
  const bool copies = layer.tint == kUntinted && HidesWhatIsBelow(layer);
  // Narrower than a tile, as a card's cells and labels are, a layer's rows are too short for its opaque runs to pay
  // for blending each row in pieces, and they are blended all in one call. Untinted, those runs are copied.
  if (layer.tint != kUntinted && count < kTileWidth) {
    BlendRows(m_Pixels.Row(area.top) + area.left, m_Pixels.width, source(0), layer.stamp->bitmap.width, height, count,
              layer.tint, kRowsAhead);
    return;
  }
  for (int line = 0; line < std::min(kRowsAhead, height); ++line) Prefetch(source(line), count);
  for (int line = 0; line < height; ++line) {
    if (line + kRowsAhead < height) Prefetch(source(line + kRowsAhead), count);
    Pixel* target = m_Pixels.Row(area.top + line) + area.left;
    if (copies) {
      std::copy_n(source(line), count, target);
      continue;
    }
    const auto [from, to] = SolidIn(*layer.stamp, top + line);
    BlendStampRow(target, source(line), count, layer.tint, {from - left, to - left});
  }
}

void Canvas::DrawUpright(const Layer& layer, const PixelRect& area) {
  const Bitmap& bitmap = layer.stamp->bitmap;
  const Vec2 start = layer.toStamp * (Vec2{area.left, area.top} + 0.5f);
  const Vec2 step = layer.toStamp.xAxis;
  // So the columns are found once, for a row in the middle of the stamp, and each row of the screen is only asked
  // whether it falls on the stamp.
  const float slack = SlackFor(area.Width());
  const auto [from, to] = FootprintIn(bitmap, {start.x, static_cast<float>(bitmap.height) / 2}, step, area.Width());
  if (from >= to) return;
  const int samples = to - from;
  // Rows that other layers mix at the same columns are mixed once for all of them. Those off the stamp are clear.
  static constexpr Pixel kClear[kTileWidth] = {};
  const AcrossRows::Rows shared = m_Across.Find(*layer.stamp, start.x, step.x, area.Width(), samples);
  // Every row of the stamp is mixed at the same columns, so what sampling works out from those alone is shared.
  AcrossPlan own;
  AcrossPlan& plan = shared.plan ? *shared.plan : own;
  if (!shared.planned) PlanAcross(plan, samples, bitmap.width, start.x, step.x, from);
  // Rows that are not shared are mixed for the tile alone, each once: going down the screen the rows of the stamp only
  // go one way, so a row of the screen mixes the rows of the one before it or new ones, at most two.
  constexpr int kMostHeld = 2 * kTileHeight;
  Pixel held[kMostHeld * kTileWidth];
  int heldCount = 0;
  // The rows are mixed across all together once it is known which, before they are mixed down.
  AcrossRow toMix[kMostHeld];
  int mixing = 0;
  // Held apart from the bitmap, as the marks written below might for all the compiler knows change it.
  const int stampRows = bitmap.height;
  const float stampHeight = static_cast<float>(stampRows);
  const auto across = [&](uint32_t row) -> const Pixel* {
    if (shared.pixels) {
      const uint16_t line = row >> 16;
      if (line >= stampRows) return kClear;
      Pixel* pixels = shared.pixels + static_cast<ptrdiff_t>(line) * samples;
      if (!std::exchange(shared.mixed[line], 1)) toMix[mixing++] = {pixels, row};
      return pixels;
    }
    Pixel* const pixels = held + static_cast<ptrdiff_t>(heldCount++) * samples;
    toMix[mixing++] = {pixels, row};
    return pixels;
  };
  // The rows of the screen are mixed down all together once their rows are mixed across, so that setting up the
  // blend is done once for the tile.
  DownRow rows[kTileHeight];
  int waiting = 0;
  // The upper of the rows of the stamp that the last row of the screen mixed. Before the first, a position between
  // rows, which neither of a row's two can be.
  uint32_t lastUpper = 1;
  const Pixel *above = nullptr, *below = nullptr;
  const int height = std::min(area.Height(), kTileHeight);
  Pixel* const target = m_Pixels.Row(area.top) + area.left + from;
  const ptrdiff_t stride = m_Pixels.width;
  for (int line = 0; line < height; ++line) {
    const Vec2 rowStart = start + layer.toStamp.yAxis * static_cast<float>(line);
    if (!Within(rowStart.y, stampHeight, slack)) continue;
    const uint32_t y = ToFixed(rowStart.y - 0.5f), upper = y & 0xffff0000, lower = upper + 0x10000;
    if (upper != lastUpper) {
      const Pixel* newAbove = upper == lastUpper + 0x10000 ? below : across(upper);
      below = lower == lastUpper ? above : across(lower);
      above = newAbove;
      lastUpper = upper;
    }
    rows[waiting++] = {target + line * stride, above, below, y >> 8};
  }
  // Only the rows still to be mixed are asked of memory, within the columns that their samples read, each a few rows
  // before it is mixed: those that other layers mixed already are not read again. Asked for all at once, before the
  // first was mixed, the rows of a tile were more than memory takes requests for, and the requests waited.
  const float firstX = start.x + step.x * static_cast<float>(from), lastX = start.x + step.x * static_cast<float>(to);
  const int left = std::clamp(static_cast<int>(std::floor(std::min(firstX, lastX))) - 1, 0, bitmap.width);
  const int right = std::clamp(static_cast<int>(std::ceil(std::max(firstX, lastX))) + 1, left, bitmap.width);
  SampleAcrossRows(toMix, mixing, plan, bitmap, left, right, kRowsAhead);
  BlendDownRows(rows, waiting, samples, layer.tint);
}

bool Canvas::Hides(const Layer& layer) { return HidesWhatIsBelow(layer); }
