#pragma once

#include "engine/text/text_layout.h"

class Painter;

struct TextStyle {
  Color color = kWhite;
  Color outline{0};
  /// In layout units.
  float outlineWidth = 0;
  /// Where the text lies in its rectangle: (0, 0) is bottom left and (1, 1) top right.
  Vec2 alignment{0.5f};
};

/// What drawing asks of a layout in every frame: its size, and what tells its letters from those of any other layout.
/// It is worked out once for each layout, and kept beside it.
struct LaidOutText {
  LaidOutText() = default;
  explicit LaidOutText(const TextLayout& layout);

  Vec2 size{0};
  uint64_t look = 0;
};

/// The colour's alpha fades letters and outline as one, so the outline never shows through. `laidOut` is the layout's.
void DrawText(Painter& painter, const TextLayout& layout, const LaidOutText& laidOut, const Rect& rect,
              const TextStyle& style);
