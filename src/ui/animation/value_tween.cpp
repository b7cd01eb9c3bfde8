/*
 * Runs a value from start to target as a routine on a host component. Make fills a record with the
 * ends, the time and both callbacks, StartTween hands it to Run, and Run passes a fraction to the
 * record's TweenValue each frame. The record belongs to the routine from then on, so it lives as
 * long as the run does.
 */
#include "ui/animation/value_tween.h"

#include <cmath>

#include "core/util.h"
#include "engine/base/clock.h"

namespace {

Routine Run(std::unique_ptr<ITweenValue> tween) {
  if (!tween->ValidTarget()) co_return;
  // Time is added before the first report, so a run of 1 second at 0.25 a frame reports 0.25, 0.5,
  // 0.75 and 1, not the start value. A duration of 0 skips the loop and goes straight to the end
  // value.
  for (float elapsed = 0; elapsed < tween->duration;) {
    elapsed += tween->ignoreTimeScale ? Clock::RealDeltaTime() : Clock::DeltaTime();
    tween->TweenValue(Clamp01(elapsed / tween->duration));
    co_await NextFrame();
  }
  tween->TweenValue(1);
  tween->Finish();
}

template <class Record, class Value>
std::unique_ptr<Record> Make(Value start, Value target, float time, Action<Value> step, Action<> finish) {
  auto record = std::make_unique<Record>();
  record->startValue = start;
  record->targetValue = target;
  record->duration = time;
  record->tweenThing = std::move(step);
  record->finshCallback = std::move(finish);
  return record;
}

}  // namespace

int LerpRounded(int start, int end, float fraction) {
  // The difference is taken as a double, because two distant ints could overflow. From 0 to 5 at
  // 0.5 gives 2.5 and so 2.
  return static_cast<int>(std::nearbyint(start + (double(end) - start) * Clamp01(fraction)));
}

void FloatTween::TweenValue(float percentage) const { tweenThing(Lerp(startValue, targetValue, percentage)); }

void IntTween::TweenValue(float percentage) const { tweenThing(LerpRounded(startValue, targetValue, percentage)); }

void ColorTween::TweenValue(float percentage) const {
  Color color = Lerp(startValue, targetValue, percentage);
  // The channels that do not move keep their start value, not the target's.
  if (m_TweenMode == ColorTweenMode::RGB) color.a = startValue.a;
  if (m_TweenMode == ColorTweenMode::Alpha) color = {Vec3{startValue}, color.a};
  tweenThing(color);
}

void TweenRunner::StartTween(const Ref<Component>& host, std::unique_ptr<ITweenValue> info) {
  if (!host) return Util::LogWarning("a tween has no host to run on");
  // The old run is stopped first even if the host is hidden, so it cannot overwrite the end value
  // applied below.
  m_Tween.Stop();
  if (host->object()->ActiveInHierarchy()) {
    m_Tween = host->StartRoutine(Run(std::move(info)));
  } else {
    info->TweenValue(1);
  }
}

void SampleTweenVaule::FloatTween(const Ref<Component>& contaner, float start, float target, float time,
                                  Action<float> tweenThing, Action<> finishCallback) {
  // The runner is new and holds no earlier tween, so its Stop ends nothing and tweens on one host
  // do not replace each other. The leading colons pick the record type over this function of the
  // same name.
  TweenRunner().StartTween(contaner, Make<::FloatTween>(start, target, time, tweenThing, finishCallback));
}

void SampleTweenVaule::IntTween(const Ref<Component>& contaner, int start, int target, float time,
                                Action<int> tweenThing, Action<> finishCallback) {
  TweenRunner().StartTween(contaner, Make<::IntTween>(start, target, time, tweenThing, finishCallback));
}

void SampleTweenVaule::ColorTween(const Ref<Component>& contaner, Color startColor, Color targetColor, float time,
                                  Action<Color> tweenThing, Action<> finishCallback, int colorModel) {
  auto record = Make<::ColorTween>(startColor, targetColor, time, tweenThing, finishCallback);
  record->SetColorTweenMode(colorModel);
  TweenRunner().StartTween(contaner, std::move(record));
}
