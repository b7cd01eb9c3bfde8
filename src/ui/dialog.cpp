/*
 * Pops a screen's content in and out by its clip and takes the screen away when the closing time
 * is over. Dismiss locks the controls, starts the way out and leaves the removal to the scheduler.
 */
#include "ui/dialog.h"

#include "core/scheduler.h"
#include "engine/widgets/button.h"
#include "engine/widgets/graphic.h"
#include "ui/animation/clip_playback.h"
#include "ui/ui_manager.h"

void Dialog::PopIn() const { AnimationExtent::OrderPlay(Content()->TryGet<Animation>()); }

void Dialog::PopInBefore(const Ref<Object>& list) {
  constexpr float kSettleTime = 0.4f;
  PopIn();
  list->SetActive(false);
  After(kSettleTime, [list] {
    list->SetActive(true);
    list->anchoredPosition = Vec2{0};
  });
}

// The seconds are ignored here: the clip plays at its own length, so an override that needs to fit
// the time has to use them.
void Dialog::PopOut(float) const { AnimationExtent::ReserverPlay(Content()->TryGet<Animation>()); }

void Dialog::OnClick(std::string_view path, Action<> action) const { Get<Button>(path)->onClick += std::move(action); }

void Dialog::DismissOn(std::string_view path) {
  OnClick(path, Bind([this] { Dismiss(); }));
}

void Dialog::Dismiss(Action<> then) {
  // The `then` of a repeated call is dropped with it.
  if (std::exchange(m_Closing, true)) return;
  object()->GetOrAdd<CanvasGroup>()->interactable = false;
  PopOut(m_CloseTime);
  // Bound to the dialog, the removal is skipped if the dialog has gone by then, while `then` still
  // runs.
  const Action<> remove = Bind(&Dialog::Remove);
  SchudleManger::instance().Schudle(
      [remove, then] {
        remove();
        then();
      },
      m_CloseTime);
  OnClosing();
}

void Dialog::Remove() {
  UIManager::instance().Close(m_Key, true, true);
  if (Alive()) object()->Destroy();  // The screen manager did not keep it.
}
