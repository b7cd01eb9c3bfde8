#pragma once

#include "engine/widgets/selectable.h"

/// A control that is clicked.
class Button : public Selectable {
 public:
  void OnPointerClick(const PointerEvent&) override {
    if (IsInteractable()) onClick();
  }

  Event<> onClick;
};
