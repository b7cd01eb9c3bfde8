#pragma once

#include "engine/input/input.h"
#include "engine/scene/schema.h"

/// Tells a long press from a click. It works the `Button` of its object itself, so the template disables that button.
class HoldEventListener : public Component, public PressHandler {
 public:
  void Describe(Schema& schema) override;
  void OnPointerDown(const PointerEvent& pointer) override;
  void OnPointerUp(const PointerEvent& pointer) override;

  float holdTimes = 2;
  /// Raised the moment the press has lasted long enough, and then on its release.
  Event<> onHoldTimeEnough;
  Event<> onHoldEvent;

 private:
  void Awake() override;
  void Update() override;

  /// The operations of its object that the template wires to the two events.
  std::string m_TimeEnoughOperation;
  std::string m_HoldOperation;
  bool _isHanding = false;
  bool _isHandEvent = false;
  float _nowHoldTime = 0;
};

struct DragEventParm {
  Ref<Object> target;
  /// The pointer on the screen, in pixels.
  Vec3 position;
};

/// Reports the drags on its object as callbacks.
class DragEventListener : public Component, public DragHandler {
 public:
  void OnBeginDrag(const PointerEvent& pointer) override { onBeginDrag(Parm(pointer)); }
  void OnDrag(const PointerEvent& pointer) override { onDrag(Parm(pointer)); }
  void OnEndDrag(const PointerEvent& pointer) override { onEndDrag(Parm(pointer)); }

  Action<const DragEventParm&> onBeginDrag;
  Action<const DragEventParm&> onDrag;
  Action<const DragEventParm&> onEndDrag;

 private:
  DragEventParm Parm(const PointerEvent& pointer) const { return {object(), {pointer.screenPosition, 0}}; }
};
