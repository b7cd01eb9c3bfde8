#include "engine/text/text_drawing.h"

#include "engine/draw/blend.h"
#include "engine/draw/painter.h"
#include "engine/draw/surface.h"

namespace {

// Of 16-bit values, as many as one vector holds.
constexpr int kLanes = 8;
// Room around the lines for accents and swashes, in ems.
const Vec2 kOverhang{0.05f, 0.2f};

void BlendAt(Bitmap& target, const Bitmap& source, int left, int top) {
  const PixelRect area = target.Area().Intersection({left, top, left + source.width, top + source.height});
  for (int y = area.top; y < area.bottom && !area.Empty(); ++y) {
    BlendRow(target.Row(y) + area.left, source.Row(y - top) + (area.left - left), area.Width());
  }
}

/// Draws a run with its baseline starting at `pen`.
void DrawRun(Bitmap& target, const TextLayout::Run& run, Vec2 pen, Vec2 pixelsPerEm, Color color) {
  auto [large, width, height, largePerEm, baseline] =
      run.face->Render(run.text, std::max(pixelsPerEm.x, pixelsPerEm.y), color);
  if (width * height == 0 || run.width <= 0) return;
  const Vec2 scale{run.width * pixelsPerEm.x / width, pixelsPerEm.y / largePerEm};
  const Vec2 corner{pen.x, pen.y - baseline * scale.y};
  const PixelRect area = PixelRect::Around({corner, corner + Vec2{width, height} * scale});

  // Scaling repeats a picture's edge, so it needs a clear one.
  const int margin = static_cast<int>(1 / std::max(std::min(scale.x, scale.y), 0.05f)) + 2;
  const Bitmap padded = ToBitmap(std::move(large), margin);
  const Vec2 from = (Vec2{area.left, area.top} - corner) / scale + Vec2(margin);
  const Vec2 to = (Vec2{area.right, area.bottom} - corner) / scale + Vec2(margin);
  BlendAt(target, Resample(padded, {from.x, to.x, area.Width()}, {from.y, to.y, area.Height()}), area.left, area.top);
}

/// Puts a disc under every pixel on the letters' edges. A half covered pixel's disc is half a pixel smaller, which
/// keeps the outline as smooth as the letters.
Bitmap Outlined(const Bitmap& letters, float radius, Color color) {
  const int reach = static_cast<int>(std::ceil(radius)), side = 2 * reach + 1;
  // Each row of the disc is padded to whole vectors with entries that add nothing, so that the loop over it has no
  // tail of single steps.
  const int width = (side + kLanes - 1) / kLanes * kLanes;
  std::vector<int16_t> disc;
  for (int y = -reach; y <= reach; ++y) {
    for (int x = -reach; x <= reach; ++x)
      disc.push_back(255 * std::clamp(radius - glm::length(Vec2{x, y}), -1.0f, 1.0f));
    disc.insert(disc.end(), width - side, -255);
  }

  const int stride = letters.width + 2 * reach + width - side;
  std::vector<int16_t> cover(static_cast<size_t>(stride) * (letters.height + 2 * reach));
  for (int y = 0; y < letters.height; ++y) {
    const bool innerRow = y > 0 && y + 1 < letters.height;
    for (int x = 0; x < letters.width; ++x) {
      const Pixel* here = letters.Row(y) + x;
      const int16_t alpha = *here >> 24;
      // Most pixels are clear, and need no more than that one test.
      if (alpha == 0) continue;
      const bool framed = innerRow && x > 0 && x + 1 < letters.width;
      if (framed && (here[-1] & here[1] & here[-letters.width] & here[letters.width]) >> 24 == 255) continue;
      for (int row = 0; row < side; ++row) {
        int16_t* out = cover.data() + (y + row) * stride + x;
        const int16_t* in = disc.data() + row * width;
        for (int i = 0; i < width; ++i) out[i] = std::max<int16_t>(out[i], in[i] + alpha);
      }
    }
  }

  Bitmap result(letters.width, letters.height);
  std::vector<Pixel> white(letters.width);
  const Pixel tint = ToPixel(color);
  for (int y = 0; y < letters.height; ++y) {
    const int16_t* covered = cover.data() + (y + reach) * stride + reach;
    std::transform(covered, covered + letters.width, white.begin(),
                   [](int share) { return std::min(share, 255) * 0x01010101u; });
    BlendRow(result.Row(y), white.data(), letters.width, tint);
  }
  BlendAt(result, letters, 0, 0);
  return result;
}

Fingerprint LookOf(const TextLayout& layout, const TextStyle& style) {
  Fingerprint look;
  look.Add(layout.fontSize, layout.lineHeight, Vec3{style.color}, style.outline, style.outlineWidth, style.alignment.x);
  for (const TextLayout::Line& line : layout.lines) {
    look.Add(line.runs.size());
    for (const TextLayout::Run& run : line.runs) {
      look.Add(run.face, run.color.value_or(Color{-1})).AddBytes(run.text.data(), run.text.size() * sizeof(char32_t));
    }
  }
  return look;
}

}  // namespace

void DrawText(Painter& painter, const TextLayout& layout, const Rect& rect, const TextStyle& style) {
  const Vec2 size = layout.Size();
  const Vec2 corner = rect.min + (rect.Size() - size) * style.alignment;
  const Vec2 margin = kOverhang * layout.fontSize + style.outlineWidth + 1.0f;
  const Rect area{corner - margin, corner + size + margin};

  const auto make = [&](int width, int height) {
    Bitmap letters(width, height);
    const Vec2 scale = letters.Size() / area.Size(), pixelsPerEm = scale * layout.fontSize;
    // Capitals and digits sit in the middle of their line.
    float baseline = margin.y * scale.y + (layout.lineHeight + layout.capitalHeight) / 2 * pixelsPerEm.y;
    for (const TextLayout::Line& line : layout.lines) {
      Vec2 pen{(margin.x + (size.x - line.width * layout.fontSize) * style.alignment.x) * scale.x,
               std::round(baseline)};
      for (const TextLayout::Run& run : line.runs) {
        DrawRun(letters, run, pen, pixelsPerEm, run.color.value_or(Color{Vec3{style.color}, 1}));
        pen.x += run.width * pixelsPerEm.x;
      }
      baseline += layout.lineHeight * pixelsPerEm.y;
    }
    if (style.outlineWidth <= 0) return letters;
    return Outlined(letters, style.outlineWidth * std::min(scale.x, scale.y), style.outline);
  };
  painter.DrawStamp(LookOf(layout, style), area, {1, 1, 1, style.color.a}, std::ref(make));
}
