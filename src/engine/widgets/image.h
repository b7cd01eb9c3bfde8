#pragma once

#include <optional>

#include "engine/draw/mesh.h"
#include "engine/widgets/graphic.h"

/// Shows a sprite, or without one a plain rectangle of its colour.
class Image : public Graphic {
 public:
  /// `Sliced` and `Filled` keep the corners of a sprite that has a border; `Simple` stretches it whole.
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial };
  /// Where a fill begins. An edge that does not suit the method means left or bottom.
  enum class FillOrigin { Left, Right, Bottom, Top };

  void Describe(Schema& schema) override;
  void Draw(Painter& painter, const Rect& rect, Color tint) override;
  Vec2 PreferredSize() const override;

  const SpriteRef& ShownSprite() const { return overrideSprite ? overrideSprite : sprite; }
  /// Gives the object the size of the sprite.
  void SetNativeSize();

  SpriteRef sprite;
  /// Shown in place of `sprite` while it is set.
  SpriteRef overrideSprite;
  Type type = Type::Sliced;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  /// Fits the whole sprite into the middle of the rectangle, undistorted.
  bool preserveAspect = false;

 protected:
  /// Override to draw a shape of your own; none means the ordinary image. It is asked on every drawn frame.
  /// The vertices' colours are multiplied by `color`, so they are usually white.
  virtual std::optional<Mesh> BuildMesh(const Rect& rect) const;

 private:
  /// The part of the rectangle that is shown, as fractions of it.
  Rect FilledPart() const;
};
