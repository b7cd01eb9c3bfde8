#pragma once

#include <cstddef>
#include <functional>

/// Runs jobs 0 to `count` - 1, each whatever becomes of the others, and then throws one `ContentError` with a line
/// for each different failure.
void RunAll(size_t count, const std::function<void(size_t)>& job);
/// The same on every processor.
void RunAllInParallel(size_t count, const std::function<void(size_t)>& job);
