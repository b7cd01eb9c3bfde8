/*
 * Drives a reusable dialog through its group's `interactable` flag: opening sets it, and closing
 * clears it, so the flag also tells an open panel from a closing one.
 */
#include "ui/popup_panel.h"

#include "engine/widgets/graphic.h"
#include "ui/animation/clip_playback.h"

void PopupPanel::Open(const Ref<Object>& panel) {
  panel->SetActive(true);
  panel->GetOrAdd<CanvasGroup>()->interactable = true;
  AnimationExtent::OrderPlay(panel->Get<Animation>("Content"));
}

void PopupPanel::Close(const Ref<Object>& panel, float seconds, Action<> then) {
  // `exchange` clears the flag and yields its old value, so a second call stops here and `then`
  // runs once.
  if (!std::exchange(panel->GetOrAdd<CanvasGroup>()->interactable, false)) return;
  const Ref<Animation> clip = panel->Get<Animation>("Content");
  AnimationExtent::ReserverPlay(clip);
  clip->After(seconds, [panel, then] {
    panel->SetActive(false);
    then();
  });
}
