#pragma once

#include <array>

#include "engine/base/math.h"

/// The screens that the look is checked on, in pixels: the reference phone first, then a tablet and a long phone.
inline const std::array<Vec2, 3> kCheckedScreenSizes{Vec2{1334, 750}, Vec2{1024, 768}, Vec2{2400, 1080}};
