/*
 * Puts one sprite of the list on the object's image; an empty list leaves the image as it is,
 * which also keeps the modulo from dividing by zero.
 */
#include "ui/widgets/sprite_choice.h"

REGISTER_COMPONENT(SpriteChoice);

void SpriteChoice::Choose(size_t index) const {
  if (!sprites.empty()) Get<Image>()->sprite = sprites[index % sprites.size()];
}
