#pragma once

#include <filesystem>

/// Asks the questions whose answers read the most, on a database of many players, and prints how long each kind took.
/// Returns whether each kind stayed within its target.
bool MeasureQuestions(const std::filesystem::path& folder);
