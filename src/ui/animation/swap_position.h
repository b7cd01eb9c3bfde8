#pragma once

#include "engine/scene/schema.h"

/// Slides an object between two marker objects, whose places it reads once.
class SwapPosition : public Component {
 public:
  void Describe(Schema& schema) override;

  void InitPos();
  /// Moves to the target end (`isS2T`) or back. When it rests there already, nothing happens and nobody is called.
  void Swap(bool isS2T = true, Action<Ref<SwapPosition>> callback = nullptr);
  void SwapNoAnimaton(bool isS2T = true);
  void LoopSwap() {}

  /// What moves; its own object unless set.
  Ref<Object> swapTransform;
  Ref<Object> startPos;
  Ref<Object> targetPos;
  float swapUseTime = 1;
  /// Where the last finished move ended.
  bool nowPosIsTarget = false;

 private:
  void Start() override { InitPos(); }
  bool NeedsMove(bool isS2T) const { return startPos && targetPos && nowPosIsTarget != isS2T; }
  /// Before its first frame the markers have not been read, and the step waits a moment.
  void WhenReady(Action<> step);
  void Place(float towardTarget);

  Vec3 startPosition{0};
  Vec3 tartgetPosition{0};
  bool isInitPos = false;
};
