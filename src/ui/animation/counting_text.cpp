/*
 * Shows a number at once or counts towards it, in both cases through a writer that formats each
 * value into the text. The functions of CommonAnimion give the text as the tween's owner and play
 * its clip, while those of SmallAnimationTools give themselves as the owner and play none.
 */
#include "ui/animation/counting_text.h"

#include <fmt/core.h>

#include "ui/animation/clip_playback.h"
#include "ui/animation/value_tween.h"

namespace {

template <class Number>
Action<Number> WriterFor(const Ref<Text>& text, const NumberFormat<Number>& format) {
  return BindTo(text, [text, format](Number value) { text->text = format ? format(value) : fmt::format("{}", value); });
}

}  // namespace

void CommonAnimion::UpdateIntText(const Ref<Text>& text, int value, bool isAnimation, float time,
                                  NumberFormat<int> format, int startValue) {
  if (!text) return;
  if (!isAnimation) return WriterFor(text, format)(value);
  // Because -1 stands for "read the text", a count cannot be told to start at -1. A format whose
  // output ParseInteger cannot read back needs an explicit startValue.
  const int start = startValue == -1 ? static_cast<int>(ParseInteger(text->text)) : startValue;
  SampleTweenVaule::IntTween(text, start, value, time, WriterFor(text, format));
  AnimationExtent::OrderPlay(text->TryGet<Animation>());
}

void CommonAnimion::UpdateFloatText(const Ref<Text>& text, float value, bool isAnimation, float time,
                                    NumberFormat<float> format) {
  if (!text) return;
  if (!isAnimation) return WriterFor(text, format)(value);
  SampleTweenVaule::FloatTween(text, ParseFloat(text->text), value, time, WriterFor(text, format));
  AnimationExtent::OrderPlay(text->TryGet<Animation>());
}

void SmallAnimationTools::LerpSlider(const Ref<Slider>& slider, float value, float time) {
  if (!slider) return;
  // Starting from the slider's present value avoids a jump when the bar is already partly filled.
  SampleTweenVaule::FloatTween(this, slider->Value(), value, time,
                               BindTo(slider, [slider](float now) { slider->SetValue(now); }));
}

void SmallAnimationTools::LerpTextByInt(const Ref<Text>& text, int start, int end, float time,
                                        NumberFormat<int> format) {
  if (text) SampleTweenVaule::IntTween(this, start, end, time, WriterFor(text, format));
}
