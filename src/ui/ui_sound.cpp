/*
 * Hooks click sounds to the buttons and toggles below the component's object, and plays the
 * background sound on start and again, with a different last argument, on destruction. `Init` may
 * be repeated when controls are added: it remembers the actions it hooked last time and replaces
 * them.
 */
#include "ui/ui_sound.h"

#include "core/common_tools.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "resources/sound_manager.h"

REGISTER_COMPONENT(UISoundCtrl);

void UISoundCtrl::Describe(Schema& schema) {
  schema.Field("exceptObjs", exceptObjs).Field("backgroundSound", backgroundSound);
  schema.Field("isAutoPlayBackGroundSound", isAutoPlayBackGroundSound);
  schema.Field("isAutoStopBackGroundSound", isAutoStopBackGroundSound);
  schema.Field("buttonSound", buttonSound).Field("toggleSound", toggleSound);
  schema.Field("toggleIsOnlyOn", toggleIsOnlyOn).Field("isAutoInit", isAutoInit);
}

void UISoundCtrl::Init() {
  // Not bound to this component: a button that closes its screen must still be heard.
  const Action<> onClick = [sound = buttonSound] { SoundManager::instance().PlayEffectSound(sound); };
  // The sound names and the toggle rule are copied here, so changing the fields later has no
  // effect until `Init` runs again.
  const Action<bool> onToggle = [sound = toggleSound, onlyOn = toggleIsOnlyOn](bool on) {
    if (on || !onlyOn) SoundManager::instance().PlayEffectSound(sound);
  };
  for (const Ref<Button>& button : object()->GetAllInChildren<Button>(true)) {
    // Unhooks the action of the previous `Init`, so a button wired before does not sound twice,
    // and one excepted since then falls silent.
    button->onClick -= m_OnClick;
    if (!CommonTools::Contains(exceptObjs, button->object())) button->onClick += onClick;
  }
  for (const Ref<Toggle>& toggle : object()->GetAllInChildren<Toggle>(true)) {
    toggle->onValueChanged -= m_OnToggle;
    if (!CommonTools::Contains(exceptObjs, toggle->object())) toggle->onValueChanged += onToggle;
  }
  // Stored only after both loops, which need the previous actions for unhooking.
  m_OnClick = onClick;
  m_OnToggle = onToggle;
}

void UISoundCtrl::Start() {
  if (isAutoInit) Init();
  if (isAutoPlayBackGroundSound && !backgroundSound.empty()) {
    SoundManager::instance().PlayEffectSound(backgroundSound, true, false);
  }
}

void UISoundCtrl::OnDestroy() {
  if (isAutoStopBackGroundSound && !backgroundSound.empty()) {
    SoundManager::instance().PlayEffectSound(backgroundSound, true, true);
  }
}
