#pragma once

#include <chrono>
#include <optional>

#include "engine/draw/canvas.h"
#include "engine/draw/mesh.h"
#include "engine/draw/pace.h"
#include "engine/draw/sprite.h"

/// What graphics draw with. Whatever is drawn is first made into a stamp of just the size it has on the screen, and
/// that is cached: so filtering can be careful, and a frame is little more than copying. Rectangles are in the
/// drawing object's own space.
class Painter {
 public:
  /// The whole of something, as fractions of it.
  static inline const Rect kWhole{Vec2{0}, Vec2{1}};

  /// Where the graphic that draws next is.
  struct Placement {
    Affine toScreen;
    PixelRect clip;
    /// While its scale is changing, stamps are made at a few fixed scales and stretched, not made anew each frame.
    bool zooming = false;
    /// It zooms out: the stamps of the next smaller fixed scale are made ahead, as a frame has time to spare, so that
    /// the frame that reaches that scale need not make them all at once.
    bool shrinking = false;
  };

  void Fill(const Rect& whole, Color tint, const Rect& part = kWhole);
  /// `sliced` keeps the sprite's border at its own size, or smaller where the rectangle has no room for it.
  void DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, bool sliced, const Rect& part = kWhole);
  void DrawMesh(const Mesh& mesh, const Sprite* sprite, Color tint);
  /// Fills `rect` with the picture that `make(width, height)` gives, which `look` must tell from all others.
  void DrawStamp(Fingerprint look, const Rect& rect, Color tint, const std::function<Bitmap(int, int)>& make,
                 const Rect& part = kWhole);

  void Place(const Placement& placement) { m_Placement = placement; }
  using Moment = std::chrono::steady_clock::time_point;
  /// Given the moment the frame `began`, a frame that has had its share of time makes no more stamps, and the canvas
  /// keeps the last picture until a later frame has made the rest: a screen that opens would otherwise stall a frame.
  void BeginFrame(Vec2 screenSize, float pixelsPerUnit, std::optional<Moment> began = {});
  /// Puts what was drawn on the canvas, and gives the box around what changed: nothing in a frame held back. A frame
  /// that has made all its own stamps and still has time then calls `ahead`, which draws what is likely to be shown
  /// next: its stamps are made, as the time left allows, but nothing of it is shown.
  PixelRect EndFrame(Canvas& canvas, const std::function<void()>& ahead = {});
  /// What the last frame put on the canvas, or would have, had it not been held back.
  const std::vector<Layer>& Layers() const { return m_Layers; }

 private:
  bool Visible(const Rect& rect, Color tint) const;
  bool Upright() const;
  /// The pixels that `rect` takes up, or, while zooming, would at the nearest fixed scale.
  Vec2 PixelsFor(const Rect& rect) const;
  /// Null when the stamp, of `pixels`, is left to a later frame. `look` is the same at every size.
  const Stamp* StampFor(uint64_t key, uint64_t look, float pixels, const std::function<Bitmap()>& make);
  /// Scales a large picture to another size, a band of rows at a time until a held frame's time is up, when the rows
  /// done are kept for the next frame; null until all are done.
  const Stamp* ScaledInBands(uint64_t key, const Texture& source, const std::function<Bitmap()>& make);
  /// Of what is drawn ahead: makes the stamp if the frame has time left for it, and keeps one already made.
  void MakeForLater(uint64_t key, uint64_t look, float pixels, const std::function<Bitmap()>& make);
  /// Decodes a large texture into the one buffer for them, and measures how long it took.
  void Decode(const Texture& source);
  /// Whether a stamp under the last frame's cover, `guessed` to take this long, may still be made: only by a frame that
  /// is not held back and would show within its time for stamps, as one drawn ahead.
  bool SparesTimeUnderCover(Pace::Duration guessed) const;
  /// Of a large texture under the last frame's cover: decodes it if the frame has time for that, but never scales it.
  void DecodeUnderCover(const Texture& source);
  /// Whether work `expected` to take this long still fits in the frame's time for stamps.
  bool FitsAhead(std::chrono::steady_clock::duration expected) const;
  /// Makes the stamp, and measures how long it took by `pace`, if given, for `what`.
  const Stamp* Made(uint64_t key, uint64_t what, float pixels, const std::function<Bitmap()>& make, Pace* pace);
  /// Whether the frame has no time left for work that is `expected` to take this long, or about as long as the last
  /// things made if `guessed`. Once it is past its time for stamps, or foreseen to show too late, it is held back.
  bool TimeIsUp(Pace::Duration expected, Pace::Duration guessed);
  const Stamp* Postpone();
  /// Whether the scale is nearer the next smaller fixed scale than the one it is stretched from.
  bool NearSmallerScale() const;
  /// Makes the stamp of `look` that half the size `wanted` takes, if this frame has time to spare.
  void MakeAhead(Fingerprint look, Vec2 wanted, const std::function<Bitmap(int, int)>& make);
  void AddLayer(const Stamp* stamp, const Rect& rect, Color tint, const Rect& part, bool toScale);
  /// Notes the layer just added if it hides the whole screen, or if it is the one right above such a layer.
  void NoteCover(const Layer& layer);
  /// Whether what is asked for now lies under the last frame's cover, which is still to come in this frame's walk.
  bool UnderCover() const { return m_LastCover != 0 && !m_CoverReached && !m_CoverPassed; }
  const Bitmap& PixelsOf(const Texture& texture);
  Bitmap Scale(const Sprite& sprite, int width, int height, Vec4 margins = Vec4{0});

  Placement m_Placement;
  Vec2 m_ScreenSize{0};
  float m_PixelsPerUnit = 1;
  /// Of the stamps made in this frame, to be shown and ahead.
  float m_PixelsMade = 0;
  float m_PixelsAhead = 0;
  std::optional<Moment> m_Began;
  /// A large texture that the stamp being drawn is made from.
  const Texture* m_Source = nullptr;
  /// A stamp was left to a later frame.
  bool m_Unfinished = false;
  /// The topmost layer that hid the whole screen in the last frame walked, and in this one so far; and whether this
  /// frame has come to the last frame's again. Until it has, what the walk meets lies wholly under it, unless the walk
  /// has come to the layer that lay right above it, which tells that the cover is gone.
  uint64_t m_LastCover = 0;
  uint64_t m_Cover = 0;
  bool m_CoverReached = false;
  uint64_t m_LastAboveCover = 0;
  uint64_t m_AboveCover = 0;
  bool m_CoverPassed = false;
  /// The stamps left out as they lay under the last frame's cover.
  size_t m_LeftOut = 0;
  /// This frame made a stamp or decoded a texture; and the last one.
  bool m_Made = false;
  bool m_MadeLastFrame = false;
  /// How long the stamps of what zooms took that this frame made.
  Pace::Duration m_ZoomingMade{};
  int m_FramesHeld = 0;
  bool m_Shown = false;
  /// How long the canvas took to show the last frame shown: about as long as the next will take.
  Pace::Duration m_ShowTook{};
  /// What is drawn now is drawn ahead, and is not shown.
  bool m_Ahead = false;
  size_t m_StampBudget = 0;
  std::vector<Layer> m_Layers;
  /// A large texture decoded by a frame that had no time left to scale it: no other is decoded until it is, as long
  /// as it is asked for.
  uint64_t m_Waiting = 0;
  bool m_WaitingAsked = false;
  /// Of large textures decoded and of those copied whole, by the texture's size, and of other stamps, by look.
  Pace m_Decoding;
  Pace m_Scaling;
  Pace m_Making;
  StampCache m_Stamps;
  StampCache m_Textures;
};
