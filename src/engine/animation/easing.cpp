#include "engine/animation/easing.h"

#include <cmath>
#include <numbers>

#include "engine/base/parse.h"

namespace {

float InBack(float t) {
  constexpr float kOvershoot = 1.7f;
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float OutBounce(float t) {
  constexpr float kBounces = 2.5f;
  return 1 - std::abs(std::cos(t * t * kBounces * std::numbers::pi_v<float>)) * (1 - t);
}

float OutElastic(float t) {
  constexpr float kSwings = 3, kDamping = 7;
  return 1 - std::exp(-kDamping * t) * std::cos(t * kSwings * 2 * std::numbers::pi_v<float>);
}

}  // namespace

float Eased(Ease ease, float t) {
  if (t <= 0 || t >= 1) return Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::In: return t * t;
    case Ease::Out: return t * (2 - t);
    case Ease::InOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return 1 - InBack(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::Step: return 0;
  }
  return t;
}

Ease ParseEase(std::string_view name) {
  constexpr std::string_view kNames[] = {"linear",  "in",        "out",        "inOut", "inBack",
                                         "outBack", "outBounce", "outElastic", "step"};
  return static_cast<Ease>(ParseChoice(name, kNames));
}
