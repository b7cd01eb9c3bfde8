#pragma once

#include <string_view>

#include "engine/scene/object.h"

/// Builds a template written as in content/, which may use the real templates, styles and sprites.
Ref<Object> BuildTemplate(std::string_view xml);
