#pragma once

#include "engine/scene/schema.h"

class Painter;

/// A component that shows something in its object's rectangle.
class Graphic : public Component {
 public:
  void Describe(Schema& schema) override {
    schema.Field("color", color).Field("alpha", color.a).Field("raycastTarget", raycastTarget);
  }

  /// Draws into `rect`, in the object's own space. `tint` is its colour with the groups' alpha applied.
  virtual void Draw(Painter& painter, const Rect& rect, Color tint) = 0;
  /// The size it would like; a layout group gives it that.
  virtual Vec2 PreferredSize() const = 0;

  Color color = kWhite;
  /// Whether it takes the presses on its rectangle even without a control of its own, as a dialog's backdrop does.
  /// The press then goes to the nearest control above it in the tree.
  bool raycastTarget = false;
};

/// Fades its object with the whole subtree, and can switch their input off.
class CanvasGroup : public Component {
 public:
  void Describe(Schema& schema) override {
    schema.Field("alpha", alpha).Field("interactable", interactable).Field("blocksRaycasts", blocksRaycasts);
  }

  float alpha = 1;
  /// When false, the controls inside take presses but do not react.
  bool interactable = true;
  /// When false, presses pass through the subtree.
  bool blocksRaycasts = true;
};

/// Clips the drawing and the input of its object's subtree to the object's rectangle.
class RectMask : public Component {};
