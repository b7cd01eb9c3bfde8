#pragma once

#include <optional>
#include <string_view>

#include "core/date_time.h"

/// Reads a time that was stored as decimal ticks. Nothing unless it lies within the years 1 to 9999, so that no sum or
/// difference of such times overflows.
std::optional<DateTime> ParseStoredTime(std::string_view ticks);
