#include "engine/scene/schema.h"
#include "engine/widgets/image.h"

/// A picture behind text on a light ground. Its colour only fades it, since grey would make it look dirty there.
class Watermark : public Image {
  void Draw(Painter& painter, const Rect& rect, Color tint) override { Image::Draw(painter, rect, {1, 1, 1, tint.a}); }
};

REGISTER_COMPONENT(Watermark);
