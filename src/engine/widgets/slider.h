#pragma once

#include "engine/widgets/selectable.h"

/// A value in a range, shown by a fill and a handle that it anchors along their parents. With `interactable` off it is
/// a progress bar.
class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider();
  void Describe(Schema& schema) override;
  void OnPointerDown(const PointerEvent& pointer) override { OnDrag(pointer); }
  void OnDrag(const PointerEvent& pointer) override;

  float Value() const { return m_Value; }
  /// Clamps the value to the range. A change is told to the listeners unless `notify` is off.
  void SetValue(float value, bool notify = true);
  /// The value as a fraction of the range.
  float NormalizedValue() const;

  Event<float> onValueChanged;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<Object> fill;
  Ref<Object> handle;

 private:
  // Clips and the game may change the value and the range directly.
  void LateUpdate() override { ShowValue(); }
  void ShowValue() const;
  int Axis() const { return direction >= Direction::BottomToTop ? 1 : 0; }
  bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float m_Value = 0;
};
