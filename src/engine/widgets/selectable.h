#pragma once

#include "engine/input/input.h"
#include "engine/scene/schema.h"

/// Base of the controls. It takes the presses on its object's rectangle, and changes how the object is drawn (not its
/// placement, which stays the game's): it dips while held and is dimmed while switched off.
class Selectable : public Component, public PressHandler {
 public:
  void Describe(Schema& schema) override;
  void OnPointerDown(const PointerEvent&) override { m_Held = IsInteractable(); }
  void OnPointerUp(const PointerEvent&) override { m_Held = false; }

  /// Whether it reacts: its own switch and those of the groups around it.
  bool IsInteractable() const;

  /// For drawing: a factor on the subtree's size, about the middle of the rectangle, and one on its colours.
  float DrawScale() const { return m_DrawScale; }
  Color DrawTint() const { return interactable ? kWhite : disabledTint; }

  bool interactable = true;
  float pressedScale = 0.93f;
  Color disabledTint{0.62f, 0.62f, 0.66f, 1};

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  bool m_Held = false;
  float m_DrawScale = 1;
};
