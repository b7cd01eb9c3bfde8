#pragma once

#include <string_view>

/// How a change is spread over its time.
enum class Ease { Linear, In, Out, InOut, InBack, OutBack, OutBounce, OutElastic, Step };

/// The eased progress for a plain progress `t` from 0 to 1. Some curves overshoot.
float Eased(Ease ease, float t);
/// Reads "linear", "in", "out", "inOut", "inBack", "outBack", "outBounce", "outElastic" or "step".
Ease ParseEase(std::string_view name);
