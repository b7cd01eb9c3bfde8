/*
 * Times a press and decides at its release between the hold event and an ordinary click. Pointer
 * events are passed on to the object's control by hand, and a control that is not interactable
 * starts no timing and gets no click.
 */
#include "ui/widgets/pointer_listeners.h"

#include "engine/base/clock.h"
#include "engine/widgets/button.h"

REGISTER_COMPONENT(HoldEventListener);
REGISTER_COMPONENT(DragEventListener);

void HoldEventListener::Describe(Schema& schema) {
  schema.Field("holdTimes", holdTimes);
  schema.Field("onHoldTimeEnough", m_TimeEnoughOperation).Field("onHoldEvent", m_HoldOperation);
}

void HoldEventListener::Awake() {
  onHoldTimeEnough += FindOperation(*object(), m_TimeEnoughOperation);
  onHoldEvent += FindOperation(*object(), m_HoldOperation);
}

void HoldEventListener::OnPointerDown(const PointerEvent& pointer) {
  if (const Ref<Selectable> control = TryGet<Selectable>()) {
    control->OnPointerDown(pointer);
    if (!control->IsInteractable()) return;
  }
  _isHanding = true;
  _isHandEvent = false;
  _nowHoldTime = 0;
}

void HoldEventListener::Update() {
  if (!_isHanding) return;
  _nowHoldTime += Clock::DeltaTime();
  if (_nowHoldTime <= holdTimes) return;
  // Ends the timing so the event is raised once per press; the other flag carries the result to
  // the release.
  _isHanding = false;
  _isHandEvent = true;
  onHoldTimeEnough();
}

void HoldEventListener::OnPointerUp(const PointerEvent& pointer) {
  // Comes before the check below, so a control disabled during the press stops the timing too.
  _isHanding = false;
  if (const Ref<Selectable> control = TryGet<Selectable>()) {
    control->OnPointerUp(pointer);
    if (!control->IsInteractable()) return;
  }
  if (_isHandEvent) {
    onHoldEvent();
  } else if (const Ref<Button> button = TryGet<Button>()) {
    button->OnPointerClick(pointer);
  }
}
