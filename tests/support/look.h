#pragma once

#include <string>
#include <vector>

#include "driver/finder.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

/// Where the digits of a number are inked, in the world: its line, as high as a capital.
inline Rect InkOf(const Text& number) {
  const TextLayout& layout = number.ShownLayout();
  const Rect box = number.object()->WorldRect();
  const float scale = box.Size().y / number.object()->Size().y;
  const Vec2 half = Vec2{layout.Size().x, layout.capitalHeight * layout.fontSize} * (scale / 2);
  return {box.Center() - half, box.Center() + half};
}

/// The pictures that an object and what is shown inside it show, by their sprites' names.
inline std::vector<std::string> PicturesIn(const Ref<Object>& top) {
  std::vector<std::string> names;
  for (const Ref<Object>& object : ActiveObjectsIn(top)) {
    if (const Ref<Image> image = object->TryGet<Image>(); image && image->ShownSprite())
      names.push_back(image->ShownSprite()->name);
  }
  return names;
}
