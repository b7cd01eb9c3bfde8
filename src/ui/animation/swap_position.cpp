/*
 * Moves an object between two markers, either over swapUseTime or at once. Both ways go through
 * WhenReady, which reads the marker positions before the first move, and through Place, which sets
 * the position.
 */
#include "ui/animation/swap_position.h"

#include "ui/animation/value_tween.h"

REGISTER_COMPONENT(SwapPosition);

void SwapPosition::Describe(Schema& schema) {
  schema.Field("swapTransform", swapTransform).Field("startPos", startPos).Field("targetPos", targetPos);
  schema.Field("swapUseTime", swapUseTime).Field("nowPosIsTarget", nowPosIsTarget);
}

void SwapPosition::InitPos() {
  if (!swapTransform) swapTransform = object();
  if (!startPos || !targetPos) return;
  startPosition = startPos->Position();
  tartgetPosition = targetPos->Position();
  isInitPos = true;
}

void SwapPosition::Swap(bool isS2T, Action<Ref<SwapPosition>> callback) {
  if (!NeedsMove(isS2T)) return;
  WhenReady([this, isS2T, callback] {
    // The flags become numbers, 0 for the start and 1 for the target: a true isS2T runs from 0 to
    // 1, a false one from 1 to 0.
    SampleTweenVaule::FloatTween(this, !isS2T, isS2T, swapUseTime, Bind(&SwapPosition::Place), [this, isS2T, callback] {
      nowPosIsTarget = isS2T;
      callback(this);
    });
  });
}

void SwapPosition::SwapNoAnimaton(bool isS2T) {
  if (!NeedsMove(isS2T)) return;
  nowPosIsTarget = isS2T;
  WhenReady([this, isS2T] { Place(isS2T); });
}

void SwapPosition::WhenReady(Action<> step) {
  constexpr float kFirstFrameWait = 0.1f;
  After(isInitPos ? 0 : kFirstFrameWait, [this, step] {
    // Tested again after the wait, since another queued step may have read the positions
    // meanwhile.
    if (!isInitPos) InitPos();
    step();
  });
}

void SwapPosition::Place(float towardTarget) {
  swapTransform->SetPosition(Lerp(startPosition, tartgetPosition, towardTarget));
}
