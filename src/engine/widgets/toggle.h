#pragma once

#include "engine/widgets/selectable.h"

/// Keeps one of the toggles below it on.
class ToggleGroup : public Component {};

/// A control that is on or off. It belongs to the nearest `ToggleGroup` above it, if there is one.
class Toggle : public Selectable {
 public:
  void Describe(Schema& schema) override;
  void OnPointerClick(const PointerEvent&) override;

  bool IsOn() const { return m_IsOn; }
  /// A change is told to the listeners unless `notify` is off.
  void SetIsOn(bool on, bool notify = true);

  Event<bool> onValueChanged;
  /// Objects shown only while it is on, and only while it is off.
  std::vector<Ref<Object>> whenOn;
  std::vector<Ref<Object>> whenOff;

 private:
  void Awake() override;
  void ShowState() const;
  Ref<ToggleGroup> Group() const { return object()->GetInParent<ToggleGroup>(); }

  bool m_IsOn = false;
};
