/*
 * Plays a finger and keys into the game's input, running frames between the events so that the
 * game handles each before the next. Tapping an object first scrolls it into view, then looks for
 * a point where the press would really reach it, and throws with the reason if there is none.
 */
#include "driver/gestures.h"

#include <fmt/core.h>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/scroll_rect.h"

namespace {

const Vec2 kMiddle{0.5f};

Vec2 WorldPointAt(const Object& object, Vec2 spot) {
  const Rect rect = object.LocalRect();
  // A spot of 0 is the rectangle's minimum and 1 its maximum: if x runs from -50 to 50, spot 0.9
  // lies at 40.
  return object.LocalToWorld() * (rect.min + rect.Size() * spot);
}

bool InSight(const Object& object, Vec2 point) {
  for (Ref<Object> above = object.Parent(); above; above = above->Parent()) {
    // Checks the masks of all ancestors, since any of them can cut the point off.
    if (above->Peek<RectMask>() && !above->WorldRect().Contains(point)) return false;
  }
  return Scene::Get().Root().LocalRect().Contains(point) && !object.LocalToWorld().Degenerate();
}

/// A control must get the press itself. For anything else, a part of it or what it is a part of will do.
bool Reaches(const Object& object, Vec2 point) {
  if (!InSight(object, point)) return false;
  const Ref<Object> control = Input::PressTarget(point);
  if (object.Peek<PressHandler>()) return control == &object;
  const Ref<Object> hit = Input::HitTest(point);
  return !hit || hit->IsInside(object) || object.IsInside(*hit) || (control && object.IsInside(*control));
}

bool ScrollIntoView(const Object& object) {
  bool scrolled = false;
  for (Ref<Object> above = object.Parent(); above; above = above->Parent()) {
    ScrollRect* scroll = above->Peek<ScrollRect>();
    if (!scroll || !scroll->content || !object.IsInside(*scroll->content)) continue;
    const Rect rect = object.WorldRect();
    // An unchanged intersection means that the object lies wholly inside the content's parent, so
    // this level needs no scrolling. The loop goes on outwards, as scroll areas can be nested.
    if (scroll->content->Parent()->WorldRect().Intersection(rect) == rect) continue;
    scroll->ScrollTo(object);
    scrolled = true;
  }
  return scrolled;
}

std::string WhyUnreachable(const Object& object) {
  const Vec2 middle = WorldPointAt(object, kMiddle);
  if (!InSight(object, middle)) return "it is out of sight";
  const Ref<Object> hit = Input::HitTest(middle);
  return hit ? fmt::format("\"{}\" would take the tap", hit->Path()) : "it takes no input now";
}

/// A point of the object, as fractions of its rectangle, at which a tap reaches it.
std::optional<Vec2> ReachableSpot(const Object& object) {
  // The middle is tried first, then left and right of it, then the same three across at 0.2 and
  // 0.8 of the height.
  for (const float y : {0.5f, 0.2f, 0.8f}) {
    for (const float x : {0.5f, 0.1f, 0.9f}) {
      if (Reaches(object, WorldPointAt(object, {x, y}))) return Vec2{x, y};
    }
  }
  return {};
}

Vec2 PixelAt(const Object& object, Vec2 spot) { return Scene::Get().WorldToScreen() * WorldPointAt(object, spot); }

}  // namespace

void Gestures::Tap(Driver& driver, Vec2 pixel) {
  Input::PointerDown(pixel);
  driver.RunFrames();
  Input::PointerUp(pixel);
  driver.RunFrames();
}

void Gestures::Tap(Driver& driver, const Ref<Object>& object) {
  // A frame runs after scrolling, before any spot is tested.
  if (ScrollIntoView(*object)) driver.RunFrames();
  const std::optional<Vec2> spot = ReachableSpot(*object);
  if (!spot) throw std::runtime_error(fmt::format("cannot tap \"{}\": {}", object->Path(), WhyUnreachable(*object)));

  const Vec2 pixel = PixelAt(*object, *spot);
  Input::PointerDown(pixel);
  // The object may move or vanish during this frame, so its pixel is worked out again below, and
  // the old one serves if the reference is now empty.
  driver.RunFrames();
  // The finger stays on a target that is still popping in.
  Input::PointerUp(object ? PixelAt(*object, *spot) : pixel);
  driver.RunFrames();
}

void Gestures::Drag(Driver& driver, Vec2 from, Vec2 to, double seconds) {
  Input::PointerDown(from);
  driver.RunFrames();
  // Half a second makes 15 moves, the last exactly at `to`. A duration of 0 still makes one move.
  const int frames = std::max<int>(std::lround(seconds / Driver::kFrameTime), 1);
  for (int frame = 1; frame <= frames; ++frame) {
    Input::PointerMove(Lerp(from, to, static_cast<float>(frame) / frames));
    driver.RunFrames();
  }
  Input::PointerUp(to);
  driver.RunFrames();
}

void Gestures::Back(Driver& driver) {
  Input::PressKey(Key::Back);
  driver.RunFrames();
}

void Gestures::LoseAndRegainFocus(Driver& driver) {
  // The order matters: the game is left with the focus.
  for (const bool focused : {false, true}) {
    Input::ChangeFocus(focused);
    driver.RunFrames();
  }
}
