/*
 * Turns the host's raw events into calls on components. Events wait in a queue as closures until
 * Dispatch runs them in order, and pointer events move the shared pointer before their own step. A
 * press looks up the topmost object and from there, separately, the nearest ancestors that handle
 * presses and drags. Later moves and the release go to those remembered objects, whatever lies
 * under the pointer by then.
 */
#include "engine/input/input.h"

#include <ranges>

#include "engine/scene/scene.h"
#include "engine/widgets/graphic.h"

namespace {

// A finger wobbles: a press only becomes a drag beyond this many layout units.
constexpr float kDragThreshold = 12;

struct State {
  std::vector<std::function<void()>> queue;
  PointerEvent pointer;
  Vec2 pressPosition{0};
  /// What the last press landed on, kept because finding it again walks the whole scene.
  Ref<Object> pressHit;
  // Cleared on release, or earlier when a drag on another object takes over. The drag target stays
  // set after a release and counts only while the pointer is held.
  Ref<Object> pressTarget;
  Ref<Object> dragTarget;
  Ref<Component> keyboardFocus;
  bool held = false;
  bool dragging = false;
  bool pressedNow = false;
  bool releasedNow = false;
  bool backNow = false;
} state;

// Returns a list of its own, so handlers may add or remove components while Send goes through it.
template <class Handler>
std::vector<Ref<Component>> HandlersOn(const Object& object) {
  std::vector<Ref<Component>> handlers;
  for (const auto& component : object.OwnedComponents()) {
    if (component->ActiveAndEnabled() && dynamic_cast<Handler*>(component.get()))
      handlers.emplace_back(component.get());
  }
  return handlers;
}

template <class Handler>
Ref<Object> NearestWith(Ref<Object> object) {
  while (object && HandlersOn<Handler>(*object).empty()) object = object->Parent();
  return object;
}

template <class Handler, class Parameter, class Argument>
void Send(const Ref<Object>& target, void (Handler::*method)(Parameter), const Argument& argument) {
  if (!target) return;
  for (const Ref<Component>& handler : HandlersOn<Handler>(*target)) {
    // Tested again because an earlier handler in the list may have destroyed this one.
    if (handler) Guarded(*handler, [&] { (dynamic_cast<Handler&>(*handler).*method)(argument); });
  }
}

template <class Step>
void SendToKeyboardFocus(Step step) {
  if (const Ref<Component> focus = Input::KeyboardFocus()) {
    Guarded(*focus, [&] { step(dynamic_cast<KeyHandler&>(*focus)); });
  }
}

// A graphic that is a raycast target counts even without a handler: it covers what lies beneath,
// and the press goes to an ancestor.
bool TakesPresses(const Object& object) {
  const Graphic* graphic = object.Peek<Graphic>();
  return (graphic && graphic->Enabled() && graphic->raycastTarget) || !HandlersOn<PressHandler>(object).empty() ||
         !HandlersOn<DragHandler>(object).empty();
}

/// `point` is in the parent's space.
Object* TopmostAt(Object& object, const Rect& parentRect, Vec2 point) {
  if (!object.ActiveSelf()) return nullptr;
  const Affine toParent = object.LocalToParentIn(parentRect);
  // A transform squashed to nothing, such as a scale of 0, has no inverse.
  if (toParent.Degenerate()) return nullptr;

  const Vec2 local = toParent.Inverse() * point;
  const Rect rect = object.LocalRectIn(parentRect);
  const bool inside = rect.Contains(local);
  Object* hit = nullptr;
  // Later siblings are tried first. Children are searched even when the point is outside this
  // rectangle, since they may stick out of it.
  for (const auto& child : object.OwnedChildren() | std::views::reverse) {
    hit = TopmostAt(*child, rect, local);
    if (hit) break;
  }
  if (!hit && inside && TakesPresses(object)) hit = &object;
  if (!hit) return nullptr;

  // Looking for components is the dear part, so only what lies under the point is asked.
  const CanvasGroup* group = object.Peek<CanvasGroup>();
  // Rejecting the hit here covers the whole subtree, and the search goes on with the siblings
  // before it. A mask hides only what lies outside its rectangle.
  return (group && !group->blocksRaycasts) || (!inside && object.Peek<RectMask>()) ? nullptr : hit;
}

void MovePointerTo(Vec2 pixel) {
  const Vec2 position = Scene::Get().WorldToScreen().Inverse() * pixel;
  // The right side is built before the assignment, so the delta still uses the old position: from
  // 10 to 14 it is 4.
  state.pointer = {position, pixel, position - state.pointer.position};
}

void Release() {
  // A release without a press does nothing, which lets Press call this every time.
  if (!std::exchange(state.held, false)) return;
  state.releasedNow = true;
  const Ref<Object> pressed = std::exchange(state.pressTarget, nullptr);
  // Decided before OnPointerUp, whose handlers may move or remove things. Comparing press targets
  // rather than hits lets the pointer end on another child of the same button.
  const bool clicked = pressed && Input::PressTarget(state.pointer.position) == pressed;
  Send(pressed, &PressHandler::OnPointerUp, state.pointer);
  if (clicked) Send(pressed, &PressHandler::OnPointerClick, state.pointer);
  if (std::exchange(state.dragging, false)) Send(state.dragTarget, &DragHandler::OnEndDrag, state.pointer);
}

void Press() {
  Release();  // The host may have lost the last release.
  const Ref<Object> hit = state.pressHit = Input::HitTest(state.pointer.position);
  state.held = state.pressedNow = true;
  state.pressPosition = state.pointer.position;
  state.pressTarget = NearestWith<PressHandler>(hit);
  state.dragTarget = NearestWith<DragHandler>(hit);
  // Done before OnPointerDown, so a handler can take the keyboard for itself there.
  if (state.keyboardFocus && state.pressTarget != state.keyboardFocus->object()) Input::SetKeyboardFocus(nullptr);
  Send(state.pressTarget, &PressHandler::OnPointerDown, state.pointer);
}

void Drag() {
  if (!state.held || !state.dragTarget) return;
  if (!state.dragging) {
    // A move from (0, 0) to (6, 8) covers 10 units and is no drag yet; (9, 12) covers 15 and is.
    // After that the distance no longer matters.
    if (glm::distance(state.pointer.position, state.pressPosition) < kDragThreshold) return;
    state.dragging = true;
    // Scrolling a list must not also click the row that the finger came down on.
    if (state.pressTarget != state.dragTarget) {
      Send(std::exchange(state.pressTarget, nullptr), &PressHandler::OnPointerUp, state.pointer);
    }
    Send(state.dragTarget, &DragHandler::OnBeginDrag, state.pointer);
  }
  // The first drag event follows OnBeginDrag at once, and its delta holds only the latest move,
  // not the ones made below the threshold.
  Send(state.dragTarget, &DragHandler::OnDrag, state.pointer);
}

void QueuePointer(Vec2 pixel, std::function<void()> step) {
  state.queue.emplace_back([pixel, step = std::move(step)] {
    MovePointerTo(pixel);
    step();
  });
}

}  // namespace

void Input::PointerDown(Vec2 pixel) { QueuePointer(pixel, Press); }
void Input::PointerMove(Vec2 pixel) { QueuePointer(pixel, Drag); }
void Input::PointerUp(Vec2 pixel) { QueuePointer(pixel, Release); }

void Input::Wheel(Vec2 pixel, float notches) {
  QueuePointer(pixel, [notches] {
    Send(NearestWith<DragHandler>(HitTest(state.pointer.position)), &DragHandler::OnWheel, notches);
  });
}

void Input::TypeText(std::string utf8) {
  state.queue.emplace_back([text = std::move(utf8)] { SendToKeyboardFocus([&](KeyHandler& to) { to.OnText(text); }); });
}

void Input::PressKey(Key key) {
  state.queue.emplace_back([key] {
    // Decided on delivery, so an earlier event in the same queue can still change who has the
    // keyboard.
    if (key == Key::Back && !KeyboardFocus()) state.backNow = true;
    SendToKeyboardFocus([key](KeyHandler& to) { to.OnKey(key); });
  });
}

void Input::ChangeFocus(bool focused) {
  state.queue.emplace_back([focused] { Scene::Get().ReportFocus(focused); });
}

void Input::Dispatch() {
  // A press and release within one frame set both flags, though PointerHeld is already false
  // again.
  state.pressedNow = state.releasedNow = state.backNow = false;
  // The queue is emptied first, so events that a handler adds wait for the next call.
  for (const auto& deliver : std::exchange(state.queue, {})) deliver();
}

bool Input::BackReleased() { return state.backNow; }
bool Input::PointerPressed() { return state.pressedNow; }
bool Input::PointerHeld() { return state.held; }
bool Input::PointerReleased() { return state.releasedNow; }
Ref<Object> Input::PressedObject() { return state.pressHit; }
const PointerEvent& Input::Pointer() { return state.pointer; }

void Input::SetKeyboardFocus(const Ref<Component>& component) { state.keyboardFocus = component; }

Ref<Component> Input::KeyboardFocus() {
  // A disabled holder is passed over but not forgotten, and has the keyboard again once it is
  // enabled.
  return state.keyboardFocus && state.keyboardFocus->ActiveAndEnabled() ? state.keyboardFocus : nullptr;
}

Ref<Object> Input::HitTest(Vec2 point) { return TopmostAt(Scene::Get().Root(), {}, point); }

Ref<Object> Input::PressTarget(Vec2 point) { return NearestWith<PressHandler>(HitTest(point)); }
