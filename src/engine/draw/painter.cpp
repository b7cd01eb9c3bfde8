#include "engine/draw/painter.h"

#include <glm/exponential.hpp>
#include <glm/vector_relational.hpp>

#include "engine/draw/blend.h"
#include "engine/draw/texture.h"

namespace {

// Small textures stay decoded, for what changes its size often. A large one is seldom scaled twice.
constexpr size_t kTextureBudget = 2 << 20;
constexpr int kMostPixelsKept = 256 * 256;
// The canvas may keep one more screen while something fades over a busy one; the two together take five.
constexpr float kStampBudgetInScreens = 4;
// Anything larger is made smaller and stretched.
constexpr float kLargestStampInScreens = 4;
constexpr float kLongestStampSide = 16384;
// A popping object overshoots a little; up to this scale it keeps the stamp of its normal size.
constexpr float kOvershoot = 1.25f;
// Rounding noise must not turn 100 pixels into 101.
constexpr float kSizeTolerance = 0.02f;
// While things zoom, a frame makes at most about half a screen of stamps at their size, and the rest at a quarter
// of it until a later frame makes them: a dialog that pops up with many pictures would otherwise stall the frame in
// which it first shows. What zooms is stretched anyway, and faint in its first frames.
constexpr float kZoomingScreensMadePerFrame = 0.5f;
constexpr int kHurriedShrink = 4;

Rect PartOf(const Rect& rect, const Rect& part) {
  return {rect.min + rect.Size() * part.min, rect.min + rect.Size() * part.max};
}

Fingerprint LookOf(const Sprite* sprite) {
  return sprite && sprite->texture ? Fingerprint().Add(sprite->texture->Id(), sprite->region) : Fingerprint();
}

/// The border as fractions of the rectangle. All corners shrink alike, so that round ones stay round.
Vec4 MarginsIn(const Rect& rect, Vec4 border) {
  const Vec2 size = rect.Size();
  const Vec2 need = Vec2{border[0] + border[2], border[1] + border[3]} / size;
  return border / Vec4{size, size} / std::max({need.x, need.y, 1.0f});
}

/// Large textures share one buffer. A fresh one would seldom find a gap of its size, and would make the heap grow.
Bitmap DecodeAndResample(const Texture& texture, const Stretch& across, const Stretch& down) {
  constexpr size_t kBufferPixels = 1920 * 1080;
  static std::vector<Pixel> buffer;
  buffer.reserve(kBufferPixels);
  Bitmap source = texture.Decode(std::move(buffer));
  Bitmap scaled = Resample(source, across, down);
  if (source.pixels.capacity() == kBufferPixels) buffer = std::move(source.pixels);
  return scaled;
}

}  // namespace

void Painter::BeginFrame(Vec2 screenSize, float pixelsPerUnit) {
  m_ScreenSize = screenSize;
  m_PixelsPerUnit = pixelsPerUnit;
  m_Layers.clear();
  m_PixelsMade = 0;
}

PixelRect Painter::EndFrame(Canvas& canvas) {
  const PixelRect changed = canvas.Show(m_Layers, m_ScreenSize.x, m_ScreenSize.y);
  m_Stamps.EndFrame(canvas.Pixels().pixels.size() * sizeof(Pixel) * kStampBudgetInScreens);
  m_Textures.EndFrame(kTextureBudget);
  return changed;
}

void Painter::Fill(const Rect& whole, Color tint, const Rect& part) {
  const Rect rect = PartOf(whole, part);
  if (!Visible(rect, tint)) return;
  if (!Upright())
    return DrawStamp({}, rect, tint, [](int width, int height) { return Bitmap(width, height, kUntinted); });
  const PixelRect bounds = PixelRect::Nearest(m_Placement.toScreen.Bounds(rect)).Intersection(m_Placement.clip);
  if (!bounds.Empty()) m_Layers.push_back({.tint = ToPixel(tint), .bounds = bounds});
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, bool sliced, const Rect& part) {
  if (!sprite.texture || sprite.region.Empty() || rect.Empty()) return;
  const Vec4 margins = sliced ? MarginsIn(rect, sprite.border) : Vec4{0};
  const auto make = [&](int width, int height) { return Scale(sprite, width, height, margins); };
  Fingerprint look = LookOf(&sprite).Add(margins, sprite.border);

  // What is filtered anyway gains nothing from a stamp larger than the sprite itself.
  const Vec2 own = sprite.region.Size();
  const bool filtered = m_Placement.zooming || !Upright();
  if (filtered && margins == Vec4{0} && glm::all(glm::greaterThan(PixelsFor(rect), own)) && Visible(rect, tint)) {
    AddLayer(m_Stamps.Get(look.value, [&] { return make(own.x, own.y); }), rect, tint, part, false);
  } else {
    DrawStamp(look, rect, tint, std::ref(make), part);
  }
}

void Painter::DrawMesh(const Mesh& mesh, const Sprite* sprite, Color tint) {
  if (mesh.vertices.empty()) return;
  Rect rect{mesh.vertices[0].position, mesh.vertices[0].position};
  Fingerprint look = LookOf(sprite);
  for (const Vertex& vertex : mesh.vertices) {
    rect = {glm::min(rect.min, vertex.position), glm::max(rect.max, vertex.position)};
    look.Add(vertex);
  }
  for (const auto& triangle : mesh.triangles) look.Add(triangle);

  DrawStamp(look, rect, tint, [&](int width, int height) {
    if (!sprite || !sprite->texture) return Rasterize(mesh, rect, width, height, {});
    // A photo may be many times larger than the shape that shows it.
    const Vec2 size = glm::min(sprite->region.Size(), Vec2(std::max(width, height)));
    return Rasterize(mesh, rect, width, height, Scale(*sprite, size.x, size.y));
  });
}

void Painter::DrawStamp(Fingerprint look, const Rect& rect, Color tint, const std::function<Bitmap(int, int)>& make,
                        const Rect& part) {
  if (!Visible(PartOf(rect, part), tint)) return;
  const Vec2 wanted = PixelsFor(rect);
  const float screens = wanted.x * wanted.y / (m_ScreenSize.x * m_ScreenSize.y);
  const float excess = std::max(
      {std::sqrt(screens / kLargestStampInScreens), wanted.x / kLongestStampSide, wanted.y / kLongestStampSide, 1.0f});
  if (!std::isfinite(excess)) return;
  // Rounding up leaves no gap between pictures that are laid edge to edge.
  glm::ivec2 size = glm::max(glm::ceil(wanted / excess - kSizeTolerance), 1.0f);
  if (m_Placement.zooming && m_PixelsMade > kZoomingScreensMadePerFrame * m_ScreenSize.x * m_ScreenSize.y) {
    size = glm::max(size / kHurriedShrink, 1);
  }
  const Stamp& stamp = m_Stamps.Get(look.Add(size).value, [&] {
    m_PixelsMade += static_cast<float>(size.x) * size.y;
    return make(size.x, size.y);
  });
  AddLayer(stamp, rect, tint, part, excess == 1 && !m_Placement.zooming);
}

bool Painter::Visible(const Rect& rect, Color tint) const {
  return tint.a > 0 && !rect.Empty() &&
         !PixelRect::Around(m_Placement.toScreen.Bounds(rect)).Intersection(m_Placement.clip).Empty();
}

bool Painter::Upright() const {
  const Affine& to = m_Placement.toScreen;
  return std::abs(to.xAxis.y) + std::abs(to.yAxis.x) < 1e-5f;
}

Vec2 Painter::PixelsFor(const Rect& rect) const {
  Vec2 scale{glm::length(m_Placement.toScreen.xAxis), glm::length(m_Placement.toScreen.yAxis)};
  if (m_Placement.zooming)
    scale = m_PixelsPerUnit * glm::exp2(glm::ceil(glm::log2(scale / (m_PixelsPerUnit * kOvershoot))));
  return rect.Size() * scale;
}

void Painter::AddLayer(const Stamp& stamp, const Rect& rect, Color tint, const Rect& part, bool toScale) {
  if (stamp.bitmap.pixels.empty()) return;
  const Vec2 size = stamp.bitmap.Size(), pixel = rect.Size() / size;
  Affine toScreen = m_Placement.toScreen * Affine{{pixel.x, 0}, {0, -pixel.y}, {rect.min.x, rect.max.y}};
  const bool snapped = toScale && Upright() && toScreen.xAxis.x > 0 && toScreen.yAxis.y > 0;
  if (snapped) toScreen = {.origin = glm::floor(toScreen * (size / 2.0f) - size / 2.0f + 0.5f + kSizeTolerance)};

  const Rect shown =
      toScreen.Bounds({Vec2{part.min.x, 1 - part.max.y} * size, Vec2{part.max.x, 1 - part.min.y} * size});
  const PixelRect bounds =
      (snapped ? PixelRect::Nearest(shown) : PixelRect::Around(shown)).Intersection(m_Placement.clip);
  if (bounds.Empty() || toScreen.Degenerate()) return;
  m_Layers.push_back({&stamp, ToPixel(tint), bounds, toScreen.Inverse(), !snapped});
}

const Bitmap& Painter::PixelsOf(const Texture& texture) {
  return m_Textures.Get(texture.Id(), [&] { return texture.Decode(); }).bitmap;
}

Bitmap Painter::Scale(const Sprite& sprite, int width, int height, Vec4 margins) {
  const Rect& region = sprite.region;
  const Vec2 density = region.Size() / sprite.size;
  const Vec4 source = margins == Vec4{0} ? Vec4{0} : sprite.border * Vec4{density, density};
  const Vec4 target = margins * Vec4{width, height, width, height};
  // A border counts left, bottom, right, top, and a bitmap's rows run downwards.
  const Stretch across{region.min.x, region.max.x, width, {source[0], source[2]}, {target[0], target[2]}};
  const Stretch down{region.min.y, region.max.y, height, {source[3], source[1]}, {target[3], target[1]}};
  const Texture& texture = *sprite.texture;
  if (texture.Width() * texture.Height() <= kMostPixelsKept) {
    return Resample(PixelsOf(texture), across, down);
  }
  const Vec2 whole{texture.Width(), texture.Height()};
  if (margins == Vec4{0} && region == Rect{Vec2{0}, whole} && whole == Vec2{width, height}) return texture.Decode();
  return DecodeAndResample(texture, across, down);
}
