#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/object.h"

/// The active objects of a subtree, in drawing order.
std::vector<Ref<Object>> ActiveObjectsIn(const Ref<Object>& top);

/// The active object drawn last whose path ends in `path`; a step "#n" stands for any child number n.
Ref<Object> FindShown(std::string_view path);
/// The same, but throws when there is none.
Ref<Object> Shown(std::string_view path);

/// In pixels from the top left.
Rect ScreenRectOf(const Object& object);
