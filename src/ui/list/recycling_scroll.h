#pragma once

#include "engine/input/input.h"
#include "ui/list/recycling_list.h"

/// A recycling list that can be dragged and flung. A vertical one resists at its ends and springs back.
class FixCountScrollRect : public FixCountScorll, public DragHandler {
 public:
  static float RubberDelta(float overStretching, float viewSize);

  void ReInit() override;
  void OnBeginDrag(const PointerEvent&) override { _isDraging = true; }
  void OnDrag(const PointerEvent& pointer) override;
  void OnEndDrag(const PointerEvent&) override;
  void OnWheel(float notches) override;

 protected:
  void OnMoveStateChange(bool, bool isEnd) override { _isMoveEnd = isEnd; }
  void ChildLateUpdate() override;

 private:
  void OnDisable() override { _isDraging = false; }
  /// In steps of at most a row, since each move recycles only one.
  void Scroll(float distance);
  float GetMoveEndSpeed(float offset) const;
  /// The move that brings the rows back into the view.
  float Stretching() const;

  /// The last move along the list, per frame.
  float _nowSpeed = 0;
  bool _isMoveEnd = false;
  bool _isDraging = false;
};
