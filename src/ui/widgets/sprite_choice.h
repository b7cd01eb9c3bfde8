#pragma once

#include "engine/widgets/image.h"

/// The sprites that its object's image can show, chosen by number: a daub mark in each column's colour, say.
class SpriteChoice : public Component {
 public:
  void Describe(Schema& schema) override { schema.Field("sprites", sprites); }
  /// Wraps round past the last one.
  void Choose(size_t index) const;

  std::vector<SpriteRef> sprites;
};
