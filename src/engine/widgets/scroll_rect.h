#pragma once

#include "engine/input/input.h"
#include "engine/scene/schema.h"

/// Lets the player drag and fling `content` inside its parent, the viewport, and springs it back at the ends.
/// Content smaller than the viewport rests at the top left.
class ScrollRect : public Component, public DragHandler {
 public:
  void Describe(Schema& schema) override;
  void OnBeginDrag(const PointerEvent&) override;
  void OnDrag(const PointerEvent& pointer) override;
  void OnEndDrag(const PointerEvent&) override { m_Dragging = false; }
  void OnWheel(float notches) override;

  /// From 0 with the content's left or bottom end in view to 1 with its right or top end.
  Vec2 NormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);
  /// Brings an object of the content as near to the middle of the viewport as the ends allow.
  void ScrollTo(const Object& target);
  void StopMovement() { m_Velocity = Vec2{0}; }

  /// Raised with the normalized position in each frame in which the content has moved.
  Event<Vec2> onValueChanged;
  Ref<Object> content;
  bool horizontal = false;
  bool vertical = true;
  /// Whether it can be pulled past its ends.
  bool elastic = true;

 private:
  void LateUpdate() override;
  void Coast(float seconds);

  Vec2 Axes() const { return {horizontal, vertical}; }
  /// The anchored positions between which the content fills the viewport.
  Rect Range() const;
  /// How far the content lies outside that range.
  Vec2 Overshoot() const;
  Vec2 ToViewport(Vec2 worldDelta) const;
  void MoveWithinRange(Vec2 delta);

  Vec2 m_Velocity{0};
  Vec2 m_LastPosition{0};
  bool m_Dragging = false;
};
