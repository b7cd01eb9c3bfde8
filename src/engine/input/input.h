#pragma once

#include <string>

#include "engine/scene/component.h"

/// A moment in the life of a press.
struct PointerEvent {
  /// In the world, and in pixels from the top left.
  Vec2 position{0};
  Vec2 screenPosition{0};
  /// The move since the last event, in the world.
  Vec2 delta{0};
};

/// Mixed into a component to make its object's rectangle take presses.
class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  /// The press ended where it began, without a drag.
  virtual void OnPointerClick(const PointerEvent&) {}

 protected:
  ~PressHandler() = default;
};

/// Mixed into a component to get the drags that start in its object's rectangle or on anything inside it.
class DragHandler {
 public:
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  /// The mouse wheel; positive is away from the user.
  virtual void OnWheel(float /*notches*/) {}

 protected:
  ~DragHandler() = default;
};

enum class Key { Back, Backspace, Enter, Paste };

/// Mixed into a component that can have the keyboard.
class KeyHandler {
 public:
  virtual void OnText(const std::string& utf8) = 0;
  virtual void OnKey(Key key) = 0;

 protected:
  ~KeyHandler() = default;
};

/// The path from the host's raw input to the components. One pointer stands for the mouse and the first finger.
namespace Input {

// The host queues what happened, in pixels from the top left; it is delivered at the start of the next frame.
void PointerDown(Vec2 pixel);
void PointerMove(Vec2 pixel);
void PointerUp(Vec2 pixel);
void Wheel(Vec2 pixel, float notches);
void TypeText(std::string utf8);
void PressKey(Key key);
void ChangeFocus(bool focused);

void Dispatch();

// For components that poll. "Pressed" and "released" hold for one frame.
bool BackReleased();
bool PointerPressed();
bool PointerHeld();
bool PointerReleased();
const PointerEvent& Pointer();
/// The topmost object that took the last press, as `HitTest` found it when the pointer came down.
Ref<Object> PressedObject();

/// Gives the keyboard to a component that is a `KeyHandler`, or to nobody.
void SetKeyboardFocus(const Ref<Component>& component);
Ref<Component> KeyboardFocus();

/// The topmost object that takes a press at a point of the world.
Ref<Object> HitTest(Vec2 point);
/// The object whose `PressHandler`s would get that press: the one hit or its nearest ancestor with one.
Ref<Object> PressTarget(Vec2 point);

}  // namespace Input
