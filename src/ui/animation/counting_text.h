#pragma once

#include "core/singleton.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

/// Turns a number into its text; an empty one writes it in decimal.
template <class Number>
using NumberFormat = Delegate<std::string(Number)>;

/// Writes a number into a text, or counts up to it while the text's own clip plays.
namespace CommonAnimion {

/// With a `startValue` of -1 it counts from the number that the text shows.
void UpdateIntText(const Ref<Text>& text, int value, bool isAnimation = false, float time = 0.5f,
                   NumberFormat<int> format = nullptr, int startValue = -1);
void UpdateFloatText(const Ref<Text>& text, float value, bool isAnimation = false, float time = 0.5f,
                     NumberFormat<float> format = nullptr);

}  // namespace CommonAnimion

/// Counts sliders and texts on routines of its own, so the count goes on while their screen is hidden.
class SmallAnimationTools : public SingleObject<SmallAnimationTools> {
 public:
  void LerpSlider(const Ref<Slider>& slider, float value, float time);
  void LerpTextByInt(const Ref<Text>& text, int start, int end, float time, NumberFormat<int> format = nullptr);
};
