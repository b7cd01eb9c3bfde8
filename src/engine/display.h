#pragma once

#include <vector>

#include "engine/draw/painter.h"

class Graphic;
class Object;

/// Draws the scene into memory, at the scene's screen size. The window and screenshots show the same pixels.
class Display {
 public:
  /// Gives the box around the pixels that changed since the last call. A frame that tells when it `began` may keep the
  /// last picture while it spreads its stamps over frames; see `Painter::BeginFrame`.
  PixelRect Draw(std::optional<Painter::Moment> began = {});
  const Bitmap& Pixels() const { return m_Canvas.Pixels(); }
  /// What the last frame drew, each stamp with how it lies on the screen.
  const std::vector<Layer>& Layers() const { return m_Painter.Layers(); }

 private:
  /// What an object hands down to its children.
  struct Surroundings {
    Rect rect;
    Affine toScreen;
    PixelRect clip;
    Color tint = kWhite;
  };

  struct Effects;

  static Effects EffectsOf(const Object& object);
  static Surroundings Enter(const Object& object, const Surroundings& parent);
  static Surroundings Enter(const Object& object, const Surroundings& parent, const Effects& effects);
  void DrawSubtree(const Object& object, const Surroundings& parent);
  /// Draws an object that is not shown yet, as its subtree would be once active, so that its stamps are made ahead.
  void DrawAhead(const Object& object, const Surroundings& parent);
  /// Whether the graphic's scale changed since the last frame, and whether it shrank on both axes.
  std::pair<bool, bool> IsZooming(const Graphic& graphic, const Affine& toScreen);
  /// The graphic's scale in the last frame, if it was drawn then.
  const Vec2* LastScaleOf(const Graphic& graphic);

  Painter m_Painter;
  Canvas m_Canvas;
  /// The graphics' scales in this frame and the last, in the order in which they were drawn. The pointers are keys
  /// only. The walk meets the graphics in the same order from frame to frame while the tree stays as it is, so each is
  /// looked for first where the last frame's walk had come to.
  struct Scaled {
    const Graphic* graphic;
    Vec2 scale;
  };
  std::vector<Scaled> m_Scales;
  std::vector<Scaled> m_LastScales;
  size_t m_LastReached = 0;
  /// Places in the last frame's scales, sorted by graphic, made only once a graphic is not where the walk expects it.
  /// Its memory is kept from frame to frame.
  std::vector<size_t> m_LastByGraphic;
  bool m_LastIndexed = false;
  int64_t m_LastFrame = 0;
};
