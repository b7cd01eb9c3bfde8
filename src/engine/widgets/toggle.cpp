/*
 * Switches a control on and off, shows the matching objects, and turns off the others of its group
 * when it goes on.
 */
#include "engine/widgets/toggle.h"

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

void Toggle::Describe(Schema& schema) {
  Selectable::Describe(schema);
  schema.Field("isOn", m_IsOn).Field("whenOn", whenOn).Field("whenOff", whenOff);
}

void Toggle::Awake() { ShowState(); }

void Toggle::OnPointerClick(const PointerEvent&) {
  // In a group, a click on the toggle that is on does nothing, so a click cannot leave the group
  // with none on.
  if (IsInteractable() && (!m_IsOn || !Group())) SetIsOn(!m_IsOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == m_IsOn) return;
  m_IsOn = on;
  ShowState();
  if (const Ref<ToggleGroup> group = Group(); group && on) {
    for (const Ref<Toggle>& other : group->object()->GetAllInChildren<Toggle>(true)) {
      // Toggles of a nested group have a nearer group and are left alone. The inner call passes
      // false, so it does not go through the group again.
      if (other && other != this && other->Group() == group) other->SetIsOn(false, notify);
    }
  }
  // Comes last, so listeners find the rest of the group already off.
  if (notify) onValueChanged(on);
}

void Toggle::ShowState() const {
  for (const Ref<Object>& shown : whenOn) shown->SetActive(m_IsOn);
  for (const Ref<Object>& shown : whenOff) shown->SetActive(!m_IsOn);
}
