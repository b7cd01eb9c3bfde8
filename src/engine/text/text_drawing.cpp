/*
 * Turns a text layout into a bitmap of letters, outlined if asked, and hands it to the painter as
 * a stamp. DrawText works out the area and a fingerprint of the look, and passes a function that
 * draws the runs line by line at the bitmap's own scale. LaidOutText holds what depends on the
 * layout alone, so it must be built from the very layout it is passed with.
 */
#include "engine/text/text_drawing.h"

#include "engine/draw/blend.h"
#include "engine/draw/painter.h"
#include "engine/draw/surface.h"
#include "engine/text/outline.h"

namespace {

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
  // Across, the picture is stretched to the width the layout measured, so that it ends where the
  // next run's pen starts; upwards it keeps the font's own scale.
  const Vec2 scale{run.width * pixelsPerEm.x / width, pixelsPerEm.y / largePerEm};
  const Vec2 corner{pen.x, pen.y - baseline * scale.y};
  const PixelRect area = PixelRect::Around({corner, corner + Vec2{width, height} * scale});

  // Scaling repeats a picture's edge, so it needs a clear one.
  const int margin = static_cast<int>(1 / std::max(std::min(scale.x, scale.y), 0.05f)) + 2;
  const Bitmap padded = ToBitmap(std::move(large), margin);
  // Maps the whole-pixel area back into the padded picture, which keeps the run's place between
  // pixels. With a corner at 10.25, an area from 10 and a scale of 0.5, sampling starts half a
  // source pixel inside the margin.
  const Vec2 from = (Vec2{area.left, area.top} - corner) / scale + Vec2(margin);
  const Vec2 to = (Vec2{area.right, area.bottom} - corner) / scale + Vec2(margin);
  BlendAt(target, Resample(padded, {from.x, to.x, area.Width()}, {from.y, to.y, area.Height()}), area.left, area.top);
}

}  // namespace

LaidOutText::LaidOutText(const TextLayout& layout) : size(layout.Size()) {
  Fingerprint look;
  look.Add(layout.fontSize, layout.lineHeight);
  for (const TextLayout::Line& line : layout.lines) {
    look.Add(line.runs.size());
    for (const TextLayout::Run& run : line.runs) {
      // A colour of -1 stands for no tag, as such a run takes the style's colour only when drawn.
      look.Add(run.face, run.color.value_or(Color{-1})).AddBytes(run.text.data(), run.text.size() * sizeof(char32_t));
    }
  }
  this->look = look.value;
}

void DrawText(Painter& painter, const TextLayout& layout, const LaidOutText& laidOut, const Rect& rect,
              const TextStyle& style) {
  const Vec2 size = laidOut.size;
  const Vec2 corner = rect.min + (rect.Size() - size) * style.alignment;
  // At font size 40 with an outline of 3 this is 6 units at the sides and 12 above and below.
  const Vec2 margin = kOverhang * layout.fontSize + style.outlineWidth + 1.0f;
  const Rect area{corner - margin, corner + size + margin};

  const auto make = [&](int width, int height) {
    Bitmap letters(width, height);
    const Vec2 scale = letters.Size() / area.Size(), pixelsPerEm = scale * layout.fontSize;
    // Capitals and digits sit in the middle of their line.
    float baseline = margin.y * scale.y + (layout.lineHeight + layout.capitalHeight) / 2 * pixelsPerEm.y;
    for (const TextLayout::Line& line : layout.lines) {
      // Only the pen is rounded; the running baseline is not, so the error does not grow from line
      // to line.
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
  // Holds what changes the bitmap. The horizontal alignment shifts lines against each other, while
  // the vertical one and the alpha act on the finished stamp.
  const Fingerprint look =
      Fingerprint().Add(laidOut.look, Vec3{style.color}, style.outline, style.outlineWidth, style.alignment.x);
  // `make` refers to this call's locals, so it must not be run after DrawText returns.
  painter.DrawStamp(look, area, {1, 1, 1, style.color.a}, std::ref(make));
}
