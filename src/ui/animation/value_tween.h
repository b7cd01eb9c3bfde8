#pragma once

#include "engine/scene/component.h"

/// One run of a value from a start to a target.
struct ITweenValue {
  virtual ~ITweenValue() = default;
  /// Reports the value a fraction of the way along.
  virtual void TweenValue(float percentage) const = 0;
  virtual bool ValidTarget() const = 0;
  void Finish() const { finshCallback(); }

  float duration = 0;
  bool ignoreTimeScale = false;
  Action<> finshCallback;
};

/// A tween that reports values of one type.
template <class Value>
struct TweenOf : ITweenValue {
  bool ValidTarget() const override { return static_cast<bool>(tweenThing); }

  Value startValue{};
  Value targetValue{};
  Action<Value> tweenThing;
};

struct FloatTween : TweenOf<float> {
  void TweenValue(float percentage) const override;
};

/// Rounds to the nearest whole number, a tie to the even one.
struct IntTween : TweenOf<int> {
  void TweenValue(float percentage) const override;
};

struct ColorTween : TweenOf<Color> {
  /// Which channels move.
  enum class ColorTweenMode { All, RGB, Alpha };

  void TweenValue(float percentage) const override;
  void SetColorTweenMode(int mode) { m_TweenMode = static_cast<ColorTweenMode>(mode); }

 private:
  ColorTweenMode m_TweenMode = ColorTweenMode::All;
};

/// Runs one tween at a time as a routine of a host, so that it stops, unfinished, when the host is hidden or destroyed.
class TweenRunner {
 public:
  /// On a host that is hidden already, the end value is applied at once and the finish action is not called.
  void StartTween(const Ref<Component>& host, std::unique_ptr<ITweenValue> info);

 private:
  RoutineHandle m_Tween;
};

/// Starts value tweens. Those on one host run side by side and end with it, so their callbacks may capture the host.
namespace SampleTweenVaule {

void FloatTween(const Ref<Component>& contaner, float start, float target, float time, Action<float> tweenThing,
                Action<> finishCallback = nullptr);
void IntTween(const Ref<Component>& contaner, int start, int target, float time, Action<int> tweenThing,
              Action<> finishCallback = nullptr);
void ColorTween(const Ref<Component>& contaner, Color startColor, Color targetColor, float time,
                Action<Color> tweenThing, Action<> finishCallback = nullptr, int colorModel = 0);

}  // namespace SampleTweenVaule

/// The whole number nearest to the point a fraction of the way from `start` to `end`; a tie goes to the even one.
int LerpRounded(int start, int end, float fraction);
