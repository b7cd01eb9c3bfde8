#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

/// Readers for the values written in content files. Each throws `std::invalid_argument` for a text it cannot read.

std::string_view Trimmed(std::string_view text);
/// The trimmed pieces between separators, without the empty ones.
std::vector<std::string_view> SplitList(std::string_view text, char separator);

bool ParseBool(std::string_view text);
int64_t ParseInteger(std::string_view text);
float ParseFloat(std::string_view text);
/// One to four numbers, or a colour "#rrggbb" or "#rrggbbaa". A single number fills all four places; other missing
/// places come from `defaults`.
Vec4 ParseVector(std::string_view text, Vec4 defaults = Vec4{0});
/// The place of `text` among `names`.
int ParseChoice(std::string_view text, std::span<const std::string_view> names);
