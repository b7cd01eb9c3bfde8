#pragma once

#include "engine/widgets/image.h"

/// A darkening frame with a hole over `mask`, to point out a control. Without a shown mask it is an ordinary image.
class HightLinghtMask : public Image {
 public:
  void Describe(Schema& schema) override;
  std::optional<Mesh> BuildMesh(const Rect& rect) const override;

  Ref<Object> mask;
};

/// Shows its sprite cut to the ellipse that fills its rectangle.
class CricleImage : public Image {
 public:
  void Describe(Schema& schema) override;
  std::optional<Mesh> BuildMesh(const Rect& rect) const override;

  /// The number of points on the rim, from 10 to 100.
  int segements = 30;
};
