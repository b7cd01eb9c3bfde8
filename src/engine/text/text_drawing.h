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

/// The colour's alpha fades letters and outline as one, so the outline never shows through.
void DrawText(Painter& painter, const TextLayout& layout, const Rect& rect, const TextStyle& style);
