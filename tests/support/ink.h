#pragma once

#include "engine/widgets/text.h"

/// Where the digits of a number are inked, in the world: its line, as high as a capital.
inline Rect InkOf(const Text& number) {
  const TextLayout& layout = number.ShownLayout();
  const Rect box = number.object()->WorldRect();
  const float scale = box.Size().y / number.object()->Size().y;
  const Vec2 half = Vec2{layout.Size().x, layout.capitalHeight * layout.fontSize} * (scale / 2);
  return {box.Center() - half, box.Center() + half};
}
