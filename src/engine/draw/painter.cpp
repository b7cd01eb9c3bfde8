#include "engine/draw/painter.h"

#include <chrono>

#include <glm/exponential.hpp>
#include <glm/vector_relational.hpp>

#include "engine/draw/blend.h"
#include "engine/draw/texture.h"

namespace {

// Small textures stay decoded, for what changes its size often. A large one is seldom scaled twice.
constexpr size_t kTextureBudget = 2 << 20;
constexpr int kMostPixelsKept = 256 * 256;
// The canvas may keep one more screen while something fades over a busy one; the two together take five.
constexpr float kStampBudgetInScreens = 4;
// Anything larger is made smaller and stretched.
constexpr float kLargestStampInScreens = 4;
constexpr float kLongestStampSide = 16384;
// A popping object overshoots a little; up to this scale it keeps the stamp of its normal size.
constexpr float kOvershoot = 1.25f;
// Rounding noise must not turn 100 pixels into 101.
constexpr float kSizeTolerance = 0.02f;
// While things zoom, a frame makes at most about half a screen of stamps at their size, and the rest at a quarter
// of it until a later frame makes them: a dialog that pops up with many pictures would otherwise stall the frame in
// which it first shows. What zooms is stretched anyway, and faint in its first frames.
constexpr float kZoomingScreensMadePerFrame = 0.5f;
constexpr int kHurriedShrink = 4;
// A frame that spreads its stamps makes no more once it has taken this long, but one at least if the last frame was
// held back; a screen shows at most this many frames late. A frame out of that time is held back, and as it then
// draws nothing, it goes on making stamps until the second time is up: half as long again, which a frame that shows
// would spend drawing, so that a held frame takes no longer than a busy one. Work whose time can be foreseen (a stamp
// made anew at another size, a large texture decoded or copied whole) is begun only if the frame has time left for it;
// a large texture scaled to another size is scaled a band of rows at a time while the frame has. A frame may run past
// its time by up to a band of scaling and the first touch of a stamp's new memory, about a millisecond, so a held frame
// given 6 ms took as long as five frames of the busiest screen drawn anew: 3 ms, and 4.5 held, leave room for that.
constexpr std::chrono::microseconds kFrameTimeForStamps{3000};
constexpr std::chrono::microseconds kHeldFrameTimeForStamps = kFrameTimeForStamps * 3 / 2;
// Stamps made ahead take at most this share of a frame's time for stamps, and this much of a screen a frame. A frame
// that draws a zoom has little time to spare, and the next smaller scale is most of a second of zooming away, so a few
// stamps a frame are enough.
constexpr int kShareOfTimeAhead = 4;
constexpr float kScreensAheadPerFrame = 1.0f / 128;
// Opening a room's bet screen decodes and scales several large pictures and builds the room, some 60 ms of work on a
// slow machine: in 10 frames of a held frame's time the last was left 5 to 11 ms of it, on top of drawing the screen.
constexpr int kMostFramesHeld = 14;
// A frame that follows held ones draws a screen new to the canvas, often one that pops in stretched, which takes far
// longer than the last frame shown foretells. So it makes stamps only for this long, and is otherwise held too, with a
// held frame's time for them; but not the last frames before the one that must show, which would then make all the
// rest however long that takes.
constexpr std::chrono::microseconds kTimeForStampsAfterHeld = kFrameTimeForStamps * 5 / 8;
// A frame that shows also draws, for about as long as the last one shown. Work foreseen to take at least this long, a
// quarter of the time for stamps, is begun by such a frame only if it would still end within a held frame's time;
// otherwise the frame is held, which then has that time for it. Shorter work, as a text that changes in each frame of a
// busy screen, keeps to the time for stamps alone: holding a frame for it would only hold every other one.
constexpr std::chrono::microseconds kLongWork = kFrameTimeForStamps / 4;
// The scaling that a frame after held ones must get on with although it is past its time already, as when its logic
// opened another screen, is done for at most this many pixels: done whole, a picture of the lobby's road took such a
// frame 5 ms more, and the frames held after it have their own time for the rest. A count of pixels, not a time, so
// that what such frames do does not hang on the machine's pace.
constexpr int kLatePixelsOfScaling = 256 * 1024;
constexpr float kLeastPixelsPaced = 128 * 128;

Rect PartOf(const Rect& rect, const Rect& part) {
  return {rect.min + rect.Size() * part.min, rect.min + rect.Size() * part.max};
}

int DownToMultiple(int value, int step) { return value - ((value % step) + step) % step; }

/// Where a stamp may change the screen. Outside its inked box its pixels are clear, and a sample that mixes only clear
/// pixels leaves the screen as it is; a filtered sample mixes a pixel with its neighbours, so that box grows by one.
/// A filtered layer's samples are stepped from where its bounds begin in each tile, so its bounds still begin where
/// they did in the tiles that it is drawn on, and every sample stays as it was to the last bit.
PixelRect InkedOnScreen(const Stamp& stamp, const Affine& toScreen, bool snapped) {
  const PixelRect& inked = stamp.inked;
  if (inked.Empty()) return {};
  const Vec2 min{inked.left, inked.top}, max{inked.right, inked.bottom};
  if (snapped) return PixelRect::Nearest(toScreen.Bounds({min, max}));
  PixelRect box = PixelRect::Around(toScreen.Bounds({min - 1.0f, max + 1.0f}));
  box.left = DownToMultiple(box.left, Canvas::kTileWidth);
  box.top = DownToMultiple(box.top, Canvas::kTileHeight);
  return box;
}

/// Whether `toScreen` puts each pixel of a stamp on one of the screen's, as a zooming picture's does in the frame in
/// which it reaches a fixed scale exactly. Stretched, each of its samples would be a pixel of the stamp as it is, so
/// copying the stamp gives the same pixels at a fraction of the cost.
bool OnWholePixels(const Affine& toScreen) {
  return toScreen.xAxis == Vec2{1, 0} && toScreen.yAxis == Vec2{0, 1} && toScreen.origin == glm::round(toScreen.origin);
}

/// A screen built anew loads its pictures anew, and pictures of one size take about as long as each other.
uint64_t SizeOf(const Texture& texture) { return Fingerprint().Add(texture.Width(), texture.Height()).value; }

double AreaOf(const Texture& texture) { return static_cast<double>(texture.Width()) * texture.Height(); }

Fingerprint LookOf(const Sprite* sprite) {
  return sprite && sprite->texture ? Fingerprint().Add(sprite->texture->Id(), sprite->region) : Fingerprint();
}

/// The border as fractions of the rectangle. All corners shrink alike, so that round ones stay round.
Vec4 MarginsIn(const Rect& rect, Vec4 border) {
  const Vec2 size = rect.Size();
  const Vec2 need = Vec2{border[0] + border[2], border[1] + border[3]} / size;
  return border / Vec4{size, size} / std::max({need.x, need.y, 1.0f});
}

/// The last large texture decoded. Large textures share one buffer: a fresh one would seldom find a gap of its size,
/// and would make the heap grow. One that does not fit is let go once it is scaled.
class LargeDecoded {
 public:
  static LargeDecoded& Get() {
    static LargeDecoded shared;
    return shared;
  }

  bool Holds(const Texture& texture) const { return Holds(texture.Id()); }
  bool Holds(uint64_t id) const { return m_Id == id && !m_Bitmap.pixels.empty(); }

  /// Throws what `Texture::Decode` throws.
  void Decode(const Texture& texture) {
    if (Holds(texture)) return;
    m_Id = 0;
    Pixels buffer = std::move(m_Bitmap.pixels);
    if (buffer.capacity() != kBufferPixels) buffer = {};
    buffer.reserve(kBufferPixels);
    m_Bitmap = texture.Decode(std::move(buffer));
    m_Id = texture.Id();
  }

  Bitmap Whole(const Texture& texture) { return Holds(texture) ? m_Bitmap : texture.Decode(); }

  /// While a deadline is set, a picture is scaled only until then, and none is given until all its rows are done: the
  /// rows done are kept for the next call for the same picture and size.
  Bitmap Resample(const Texture& texture, const Stretch& across, const Stretch& down) {
    Decode(texture);
    const uint64_t scaling = Fingerprint().Add(texture.Id(), across, down).value;
    if ((!m_Part || m_PartKey != scaling) && !Begin(across, down)) {
      m_Unfinished = true;
      return {};
    }
    m_PartKey = scaling;
    m_PartIdle = 0;
    const int rows = m_PixelsAllowed ? std::max(kRowsABand, *m_PixelsAllowed / std::max(across.length, 1))
                     : m_Deadline    ? kRowsABand
                                     : down.length;
    bool done = m_Part->Continue(m_Bitmap, rows);
    while (!done && std::chrono::steady_clock::now() < m_Deadline.value_or(Painter::Moment{})) {
      done = m_Part->Continue(m_Bitmap, kRowsABand);
    }
    m_Unfinished = !done;
    if (!done) return {};
    Bitmap scaled = m_Part->Take();
    m_Part.reset();
    if (m_Bitmap.pixels.capacity() != kBufferPixels) *this = {};
    return scaled;
  }

  /// Begins a scaling, unless a deadline is set that it would pass: taking the memory for a large picture's result,
  /// which may take half as long as scaling it, is done in one piece.
  bool Begin(const Stretch& across, const Stretch& down) {
    const double pixels = static_cast<double>(across.length) * down.length;
    const auto start = std::chrono::steady_clock::now();
    if (m_Deadline && !m_BeginsAnyway && start + m_Beginning.For(0, pixels, true) >= *m_Deadline) return false;
    m_Part.emplace(m_Bitmap, across, down);
    m_Beginning.Measure(0, pixels, std::chrono::steady_clock::now() - start);
    return true;
  }

  /// While it lasts, pictures are scaled only until `deadline`.
  /// A held frame's first work begins a scaling even if it would pass the deadline: each later frame would have as
  /// little time for it, and the screen would wait, with nothing made, for the last frame that may be held, which would
  /// then do it all.
  struct Hurry {
    explicit Hurry(Painter::Moment deadline, bool beginsAnyway = false) {
      Get().m_Deadline = deadline;
      Get().m_BeginsAnyway = beginsAnyway;
      Get().m_Unfinished = false;
    }
    /// While it lasts, pictures are scaled for about this many pixels, a whole band at the least, and begun in any
    /// case.
    struct Pixels {
      int count;
    };
    explicit Hurry(Pixels pixels) {
      Get().m_PixelsAllowed = pixels.count;
      Get().m_BeginsAnyway = true;
      Get().m_Unfinished = false;
    }
    Hurry(const Hurry&) = delete;
    ~Hurry() {
      Get().m_Deadline.reset();
      Get().m_PixelsAllowed.reset();
      Get().m_BeginsAnyway = false;
    }
  };
  /// Whether the last picture scaled was left unfinished.
  bool Unfinished() const { return m_Unfinished; }

  /// A picture scaled in part that is no longer asked for is let go, after a while, as a frame may pass it over.
  void EndFrame() {
    if (m_Part && ++m_PartIdle > kFramesKeptIdle) m_Part.reset();
  }

 private:
  static constexpr size_t kBufferPixels = 1920 * 1080;
  static constexpr int kRowsABand = 16;
  static constexpr int kFramesKeptIdle = 30;
  uint64_t m_Id = 0;
  Bitmap m_Bitmap;
  std::optional<Resampling> m_Part;
  /// Of beginning a scaling, for each pixel of the picture scaled.
  Pace m_Beginning;
  uint64_t m_PartKey = 0;
  int m_PartIdle = 0;
  std::optional<Painter::Moment> m_Deadline;
  std::optional<int> m_PixelsAllowed;
  bool m_BeginsAnyway = false;
  bool m_Unfinished = false;
};

}  // namespace

void Painter::BeginFrame(Vec2 screenSize, float pixelsPerUnit, std::optional<Moment> began) {
  m_ScreenSize = screenSize;
  m_PixelsPerUnit = pixelsPerUnit;
  m_Layers.clear();
  m_PixelsMade = 0;
  m_PixelsAhead = 0;
  // Before the first picture there is nothing to keep, and the last frame that may be held back makes all that is left.
  m_Began = m_Shown && m_FramesHeld < kMostFramesHeld ? began : std::nullopt;
  m_Unfinished = false;
  m_Made = false;
  m_ZoomingMade = {};
  m_Cover = 0;
  m_CoverReached = false;
  m_AboveCover = 0;
  m_CoverPassed = false;
  m_LeftOut = 0;
}

PixelRect Painter::EndFrame(Canvas& canvas, const std::function<void()>& ahead) {
  // What was left out under the last frame's cover would show if that cover is gone.
  if (m_LeftOut > 0 && !m_CoverReached) m_Unfinished = true;
  m_LastCover = m_Cover;
  m_LastAboveCover = m_AboveCover;
  const bool held = m_Unfinished;
  m_MadeLastFrame = m_Made;
  m_FramesHeld = held ? m_FramesHeld + 1 : 0;
  PixelRect changed;
  if (!held) {
    const auto start = std::chrono::steady_clock::now();
    changed = canvas.Show(m_Layers, m_ScreenSize.x, m_ScreenSize.y);
    m_ShowTook = std::chrono::steady_clock::now() - start;
  }
  m_Shown = m_Shown || !held;
  m_StampBudget = canvas.Pixels().pixels.size() * sizeof(Pixel) * kStampBudgetInScreens;
  // Only a frame that shows the screen whole, and is not the first, spares time for what comes next.
  if (ahead && m_Began && !held && m_FramesHeld == 0) {
    m_Ahead = true;
    m_Placement = {};
    ahead();
    m_Ahead = false;
  }
  // A picture decoded for a stamp that is no longer asked for gives way to the next.
  if (!std::exchange(m_WaitingAsked, false)) m_Waiting = 0;
  m_Stamps.EndFrame(m_StampBudget);
  m_Textures.EndFrame(kTextureBudget);
  LargeDecoded::Get().EndFrame();
  return changed;
}

void Painter::Fill(const Rect& whole, Color tint, const Rect& part) {
  const Rect rect = PartOf(whole, part);
  if (!Visible(rect, tint)) return;
  if (!Upright())
    return DrawStamp({}, rect, tint, [](int width, int height) { return Bitmap(width, height, kUntinted); });
  const PixelRect bounds = PixelRect::Nearest(m_Placement.toScreen.Bounds(rect)).Intersection(m_Placement.clip);
  if (bounds.Empty() || m_Ahead) return;
  m_Layers.push_back({.tint = ToPixel(tint), .bounds = bounds});
  NoteCover(m_Layers.back());
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, bool sliced, const Rect& part) {
  if (!sprite.texture || sprite.region.Empty() || rect.Empty()) return;
  const Vec4 margins = sliced ? MarginsIn(rect, sprite.border) : Vec4{0};
  const auto make = [&](int width, int height) { return Scale(sprite, width, height, margins); };
  Fingerprint look = LookOf(&sprite).Add(margins, sprite.border);

  // What is filtered anyway gains nothing from a stamp larger than the sprite itself.
  const Vec2 own = sprite.region.Size();
  const Texture& texture = *sprite.texture;
  m_Source = texture.Width() * texture.Height() > kMostPixelsKept ? &texture : nullptr;
  const bool filtered = m_Placement.zooming || !Upright();
  if (filtered && margins == Vec4{0} && glm::all(glm::greaterThan(PixelsFor(rect), own)) && Visible(rect, tint)) {
    AddLayer(StampFor(look.value, look.value, own.x * own.y, [&] { return make(own.x, own.y); }), rect, tint, part,
             false);
  } else {
    DrawStamp(look, rect, tint, std::ref(make), part);
  }
  m_Source = nullptr;
}

void Painter::DrawMesh(const Mesh& mesh, const Sprite* sprite, Color tint) {
  if (mesh.vertices.empty()) return;
  Rect rect{mesh.vertices[0].position, mesh.vertices[0].position};
  Fingerprint look = LookOf(sprite);
  for (const Vertex& vertex : mesh.vertices) {
    rect = {glm::min(rect.min, vertex.position), glm::max(rect.max, vertex.position)};
    look.Add(vertex);
  }
  for (const auto& triangle : mesh.triangles) look.Add(triangle);

  DrawStamp(look, rect, tint, [&](int width, int height) {
    if (!sprite || !sprite->texture) return Rasterize(mesh, rect, width, height, {});
    // A photo may be many times larger than the shape that shows it.
    const Vec2 size = glm::min(sprite->region.Size(), Vec2(std::max(width, height)));
    return Rasterize(mesh, rect, width, height, Scale(*sprite, size.x, size.y));
  });
}

void Painter::DrawStamp(Fingerprint look, const Rect& rect, Color tint, const std::function<Bitmap(int, int)>& make,
                        const Rect& part) {
  if (!Visible(PartOf(rect, part), tint)) return;
  const Vec2 wanted = PixelsFor(rect);
  const float screens = wanted.x * wanted.y / (m_ScreenSize.x * m_ScreenSize.y);
  const float excess = std::max(
      {std::sqrt(screens / kLargestStampInScreens), wanted.x / kLongestStampSide, wanted.y / kLongestStampSide, 1.0f});
  if (!std::isfinite(excess)) return;
  // Rounding up leaves no gap between pictures that are laid edge to edge.
  glm::ivec2 size = glm::max(glm::ceil(wanted / excess - kSizeTolerance), 1.0f);
  if (m_Placement.zooming && m_PixelsMade > kZoomingScreensMadePerFrame * m_ScreenSize.x * m_ScreenSize.y) {
    size = glm::max(size / kHurriedShrink, 1);
  }
  const Fingerprint plain = look;
  const auto makeSized = [&] {
    m_PixelsMade += static_cast<float>(size.x) * size.y;
    return make(size.x, size.y);
  };
  // By reference: the lambda itself would not fit in the function, which would then take memory for it each time.
  const Stamp* stamp =
      StampFor(look.Add(size).value, plain.value, static_cast<float>(size.x) * size.y, std::ref(makeSized));
  AddLayer(stamp, rect, tint, part, excess == 1 && !m_Placement.zooming);
  if (m_Placement.shrinking && excess == 1 && NearSmallerScale()) MakeAhead(plain, wanted, make);
}

void Painter::MakeAhead(Fingerprint look, Vec2 wanted, const std::function<Bitmap(int, int)>& make) {
  // The next smaller fixed scale is half this one, so the stamp's size is found as it will be then.
  const glm::ivec2 size = glm::max(glm::ceil(wanted / 2.0f - kSizeTolerance), 1.0f);
  const uint64_t key = look.Add(size).value;
  // Time is spared only by a frame that has made no stamp of its own, nor decoded a texture, and that follows a frame
  // that made none either; a large texture's stamps are left to when they are shown.
  const float pixels = static_cast<float>(size.x) * size.y;
  if (!m_Began || m_Made || m_MadeLastFrame || m_FramesHeld > 0 || m_Source || UnderCover() || m_Stamps.Contains(key))
    return;
  // The first may be larger, or a large stamp would never be made ahead.
  if (m_PixelsAhead > 0 && m_PixelsAhead + pixels > kScreensAheadPerFrame * m_ScreenSize.x * m_ScreenSize.y) return;
  if (std::chrono::steady_clock::now() - *m_Began >= kFrameTimeForStamps / kShareOfTimeAhead) return;
  m_PixelsAhead += pixels;
  m_Stamps.Get(key, [&] { return make(size.x, size.y); });
}

bool Painter::Visible(const Rect& rect, Color tint) const {
  if (tint.a <= 0 || rect.Empty()) return false;
  // Most of what is not seen lies off the clip, and is told from its bounds before they are rounded out to whole
  // pixels: what ends at an edge of the clip still ends there once rounded.
  const Rect bounds = m_Placement.toScreen.Bounds(rect);
  const PixelRect& clip = m_Placement.clip;
  if (bounds.max.x <= clip.left || bounds.min.x >= clip.right || bounds.max.y <= clip.top ||
      bounds.min.y >= clip.bottom)
    return false;
  return !PixelRect::Around(bounds).Intersection(clip).Empty();
}

bool Painter::Upright() const {
  const Affine& to = m_Placement.toScreen;
  return std::abs(to.xAxis.y) + std::abs(to.yAxis.x) < 1e-5f;
}

bool Painter::NearSmallerScale() const {
  const Vec2 scale{glm::length(m_Placement.toScreen.xAxis), glm::length(m_Placement.toScreen.yAxis)};
  const Vec2 fixed = glm::log2(scale / (m_PixelsPerUnit * kOvershoot));
  // Less than half a step in powers of two above the next smaller fixed scale.
  return glm::all(glm::greaterThan(glm::ceil(fixed) - fixed, Vec2{0.5f}));
}

Vec2 Painter::PixelsFor(const Rect& rect) const {
  Vec2 scale{glm::length(m_Placement.toScreen.xAxis), glm::length(m_Placement.toScreen.yAxis)};
  if (m_Placement.zooming)
    scale = m_PixelsPerUnit * glm::exp2(glm::ceil(glm::log2(scale / (m_PixelsPerUnit * kOvershoot))));
  return rect.Size() * scale;
}

const Stamp* Painter::StampFor(uint64_t key, uint64_t look, float pixels, const std::function<Bitmap()>& make) {
  if (m_Ahead) {
    MakeForLater(key, look, pixels, make);
    return nullptr;
  }
  if (!m_Began || m_Stamps.Contains(key)) return &m_Stamps.Get(key, make);
  // What is made at another size takes about as long for each pixel, as when a picture zooms in. A small stamp's time
  // is mostly what any stamp takes, and tells nothing of that.
  const bool paced = pixels >= kLeastPixelsPaced;
  const Pace::Duration expected = paced ? m_Making.For(look, pixels) : Pace::Duration{};
  const Pace::Duration guessed = paced ? m_Making.For(look, pixels, true) : expected;
  // What the last frame's cover hid is hidden again when the cover comes again later in the walk, as it mostly does,
  // and the canvas leaves out whatever it hides: a screen that opens over another has the other's pictures made only
  // with time to spare, in case it closes. If the cover does not come, the frame is held back, as for any stamp left
  // for later.
  if (UnderCover() && (m_Source || !SparesTimeUnderCover(guessed))) {
    if (m_Source) DecodeUnderCover(*m_Source);
    ++m_LeftOut;
    return nullptr;
  }
  if (!m_Source) {
    if (TimeIsUp(expected, guessed)) return Postpone();
    return Made(key, look, pixels, make, paced ? &m_Making : nullptr);
  }
  const Texture& source = *m_Source;
  const bool decodes = !LargeDecoded::Get().Holds(source);
  const uint64_t sized = SizeOf(source);
  m_WaitingAsked = m_WaitingAsked || source.Id() == m_Waiting;
  // The picture decoded waits to be scaled: another decoded in its place would only have it decoded again.
  if (decodes && LargeDecoded::Get().Holds(m_Waiting)) return Postpone();
  if (decodes) {
    const Pace::Duration decoding = m_Decoding.For(sized, AreaOf(source), true);
    if (TimeIsUp(decoding, decoding)) return Postpone();
    Decode(source);
    m_Waiting = source.Id();
    m_WaitingAsked = true;
  }
  if (pixels != AreaOf(source)) return ScaledInBands(key, source, make);
  // Before any large picture was copied whole, one may take all the time that a held frame has, so it is then begun
  // only as a frame's first work, not after a picture decoded.
  const Pace::Duration scaling =
      m_Scaling.Measured() ? m_Scaling.For(sized, pixels, true) : Pace::Duration{kHeldFrameTimeForStamps};
  if (TimeIsUp(scaling, scaling)) return Postpone();
  if (source.Id() == m_Waiting) m_Waiting = 0;
  return Made(key, sized, pixels, make, &m_Scaling);
}

const Stamp* Painter::ScaledInBands(uint64_t key, const Texture& source, const std::function<Bitmap()>& make) {
  if (TimeIsUp({}, {})) return Postpone();
  // The one piece of work that a frame after a held one must do, even past its time, is a slice of it.
  const bool late = std::chrono::steady_clock::now() - *m_Began >= kHeldFrameTimeForStamps;
  Bitmap scaled;
  {
    using Hurry = LargeDecoded::Hurry;
    const Hurry hurry = late ? Hurry(Hurry::Pixels{kLatePixelsOfScaling})
                             : Hurry(*m_Began + kHeldFrameTimeForStamps, m_FramesHeld > 0 && !m_Made);
    scaled = make();
  }
  m_Made = true;
  if (LargeDecoded::Get().Unfinished()) return Postpone();
  if (source.Id() == m_Waiting) m_Waiting = 0;
  // A frame past its time for stamps is held, to show what it made in the next.
  TimeIsUp({}, {});
  return &m_Stamps.Get(key, [&] { return std::move(scaled); });
}

void Painter::MakeForLater(uint64_t key, uint64_t look, float pixels, const std::function<Bitmap()>& make) {
  // One made ahead counts as used in each frame that still draws it ahead, so that it is not let go before it is shown,
  // and ages like any other once what would show it is gone.
  if (m_Stamps.Contains(key)) {
    m_Stamps.Get(key, make);
    return;
  }
  // What comes next takes the room of stamps that nothing uses now, but none from what is shown.
  if (m_Stamps.BytesInUse() + static_cast<size_t>(pixels) * sizeof(Pixel) > m_StampBudget) return;
  const bool paced = pixels >= kLeastPixelsPaced;
  if (!m_Source) {
    if (FitsAhead(paced ? m_Making.For(look, pixels, true) : Pace::Duration{}))
      Made(key, look, pixels, make, paced ? &m_Making : nullptr);
    return;
  }
  // The buffer of large pictures is left to the screen shown while one of its pictures waits there to be scaled. A
  // large picture is decoded by one frame that has time for it, and scaled a band of rows at a time by the next ones.
  const Texture& source = *m_Source;
  LargeDecoded& large = LargeDecoded::Get();
  if (m_Waiting != 0) return;
  if (!large.Holds(source)) {
    if (!FitsAhead(m_Decoding.For(SizeOf(source), AreaOf(source), true))) return;
    Decode(source);
    // A broken picture is reported, once, as its empty stamp is made.
    if (!large.Holds(source)) m_Stamps.Get(key, make);
    return;
  }
  if (!FitsAhead(Pace::Duration{})) return;
  Bitmap scaled;
  {
    const LargeDecoded::Hurry hurry(*m_Began + kFrameTimeForStamps);
    scaled = make();
  }
  const auto done = [&] { return std::move(scaled); };
  if (!large.Unfinished()) Made(key, SizeOf(source), pixels, done, nullptr);
}

void Painter::Decode(const Texture& source) {
  const auto start = std::chrono::steady_clock::now();
  // A broken picture is reported when its stamp is made.
  try {
    LargeDecoded::Get().Decode(source);
  } catch (const std::exception&) {
  }
  m_Decoding.Measure(SizeOf(source), AreaOf(source), std::chrono::steady_clock::now() - start);
  m_Made = true;
}

bool Painter::SparesTimeUnderCover(Pace::Duration guessed) const {
  return m_FramesHeld == 0 && !m_Unfinished &&
         std::chrono::steady_clock::now() - *m_Began + guessed + m_ShowTook < kFrameTimeForStamps;
}

void Painter::DecodeUnderCover(const Texture& source) {
  // Decoded, if no other picture waits in the buffer to be scaled, and within the frame's time for stamps, as it would
  // be if it showed, so that it is ready should the cover go; a frame that shows the cover has no use for the time that
  // scaling it takes.
  const LargeDecoded& large = LargeDecoded::Get();
  if (large.Holds(source) || large.Holds(m_Waiting) || m_FramesHeld > 0 || m_Unfinished) return;
  if (FitsAhead(m_Decoding.For(SizeOf(source), AreaOf(source), true))) Decode(source);
}

bool Painter::FitsAhead(std::chrono::steady_clock::duration expected) const {
  return std::chrono::steady_clock::now() - *m_Began + expected < kFrameTimeForStamps;
}

const Stamp* Painter::Made(uint64_t key, uint64_t what, float pixels, const std::function<Bitmap()>& make, Pace* pace) {
  m_Made = true;
  const auto start = std::chrono::steady_clock::now();
  const Stamp& stamp = m_Stamps.Get(key, make);
  const auto took = std::chrono::steady_clock::now() - start;
  if (pace) pace->Measure(what, pixels, took);
  if (m_Placement.zooming) m_ZoomingMade += took;
  return &stamp;
}

bool Painter::TimeIsUp(Pace::Duration expected, Pace::Duration guessed) {
  const auto spent = std::chrono::steady_clock::now() - *m_Began;
  const auto done = spent + expected;
  // Many small stamps of what zooms, as a dialog that pops up reaching its next fixed scale, add up to long work, and
  // what zooms is stretched, which takes long to draw.
  const bool longWork = guessed >= kLongWork || (m_Placement.zooming && m_ZoomingMade >= kLongWork);
  const bool showsLate = longWork && spent + guessed + m_ShowTook >= kHeldFrameTimeForStamps;
  const bool afterHeld = m_FramesHeld > 0 && m_FramesHeld < kMostFramesHeld - 1;
  // Even the one stamp that a frame after one held back must make holds this one back too if it takes the frame past
  // its time, as drawing the screen as well would stall it.
  if (done >= (afterHeld ? kTimeForStampsAfterHeld : kFrameTimeForStamps) || showsLate) m_Unfinished = true;
  if (!m_Made && m_FramesHeld > 0) return false;
  return done >= (m_Unfinished ? kHeldFrameTimeForStamps : kFrameTimeForStamps);
}

const Stamp* Painter::Postpone() {
  m_Unfinished = true;
  return nullptr;
}

void Painter::AddLayer(const Stamp* made, const Rect& rect, Color tint, const Rect& part, bool toScale) {
  if (!made || made->bitmap.pixels.empty() || m_Ahead) return;
  const Stamp& stamp = *made;
  const Vec2 size = stamp.bitmap.Size(), pixel = rect.Size() / size;
  Affine toScreen = m_Placement.toScreen * Affine{{pixel.x, 0}, {0, -pixel.y}, {rect.min.x, rect.max.y}};
  const bool snapped =
      (toScale && Upright() && toScreen.xAxis.x > 0 && toScreen.yAxis.y > 0) || OnWholePixels(toScreen);
  if (snapped) toScreen = {.origin = glm::floor(toScreen * (size / 2.0f) - size / 2.0f + 0.5f + kSizeTolerance)};

  const Rect shown =
      toScreen.Bounds({Vec2{part.min.x, 1 - part.max.y} * size, Vec2{part.max.x, 1 - part.min.y} * size});
  const PixelRect bounds = (snapped ? PixelRect::Nearest(shown) : PixelRect::Around(shown))
                               .Intersection(m_Placement.clip)
                               .Intersection(InkedOnScreen(stamp, toScreen, snapped));
  if (bounds.Empty() || toScreen.Degenerate()) return;
  m_Layers.push_back({&stamp, ToPixel(tint), bounds, toScreen.Inverse(), !snapped});
  NoteCover(m_Layers.back());
}

void Painter::NoteCover(const Layer& layer) {
  const PixelRect screen{0, 0, static_cast<int>(m_ScreenSize.x), static_cast<int>(m_ScreenSize.y)};
  const uint64_t stamp = layer.stamp ? layer.stamp->key : 0;
  if (layer.bounds.Intersection(screen) == screen && Canvas::Hides(layer)) {
    // A stamp hides the screen whatever its tint, which may change from frame to frame; a plain colour is told by it.
    m_Cover = Fingerprint().Add(stamp, layer.stamp ? kUntinted : layer.tint, layer.bounds).value;
    m_CoverReached = m_CoverReached || m_Cover == m_LastCover;
    m_AboveCover = 0;
    return;
  }
  // Told by its stamp and place, not its tint, which may change as it fades.
  const uint64_t place = Fingerprint().Add(stamp, layer.bounds).value;
  if (m_Cover != 0 && m_AboveCover == 0) m_AboveCover = place;
  m_CoverPassed = m_CoverPassed || (m_LastAboveCover != 0 && place == m_LastAboveCover);
}

const Bitmap& Painter::PixelsOf(const Texture& texture) {
  return m_Textures.Get(texture.Id(), [&] { return texture.Decode(); }).bitmap;
}

Bitmap Painter::Scale(const Sprite& sprite, int width, int height, Vec4 margins) {
  const Rect& region = sprite.region;
  const Vec2 density = region.Size() / sprite.size;
  const Vec4 source = margins == Vec4{0} ? Vec4{0} : sprite.border * Vec4{density, density};
  const Vec4 target = margins * Vec4{width, height, width, height};
  // A border counts left, bottom, right, top, and a bitmap's rows run downwards.
  const Stretch across{region.min.x, region.max.x, width, {source[0], source[2]}, {target[0], target[2]}};
  const Stretch down{region.min.y, region.max.y, height, {source[3], source[1]}, {target[3], target[1]}};
  const Texture& texture = *sprite.texture;
  if (texture.Width() * texture.Height() <= kMostPixelsKept) {
    return Resample(PixelsOf(texture), across, down);
  }
  const Vec2 whole{texture.Width(), texture.Height()};
  if (margins == Vec4{0} && region == Rect{Vec2{0}, whole} && whole == Vec2{width, height}) {
    return LargeDecoded::Get().Whole(texture);
  }
  return LargeDecoded::Get().Resample(texture, across, down);
}
