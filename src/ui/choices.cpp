/*
 * Adds a listener to each child that is present at the time of the call; calling again on the same
 * list adds a second one, and every pick is then reported twice.
 */
#include "ui/choices.h"

#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"

void OnButtonChosen(const Ref<Object>& list, const Action<int>& onChosen) {
  for (int i = 0; i < list->ChildCount(); ++i) {
    list->ChildAt(i)->Get<Button>()->onClick += [i, onChosen] { onChosen(i); };
  }
}

void OnToggleChosen(const Ref<Object>& list, const Action<int>& onChosen) {
  for (int i = 0; i < list->ChildCount(); ++i) {
    list->ChildAt(i)->Get<Toggle>()->onValueChanged += [i, onChosen](bool on) {
      // Switching a toggle off raises the same event and is ignored.
      if (on) onChosen(i);
    };
  }
}
