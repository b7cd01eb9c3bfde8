#pragma once

#include <concepts>
#include <exception>

#include "core/counts.h"
#include "core/json.h"

/// The integer nearest to a number that `T` cannot hold. Throws for what is no number.
template <std::integral T>
T NearestInteger(const Json& value) {
  constexpr int64_t kLowest = std::numeric_limits<T>::min(), kHighest = std::numeric_limits<T>::max();
  if (value.IsNumber() && !value.IsInteger()) {
    const double number = value.AsDouble();
    if (number >= static_cast<double>(kHighest)) return static_cast<T>(kHighest);
    if (number <= static_cast<double>(kLowest)) return static_cast<T>(kLowest);
  }
  return static_cast<T>(std::clamp(value.AsLong(), kLowest, kHighest));
}

/// Sets `field` from a key of `table`, with the conversions of `Json`. A value that is missing, null or cannot be
/// converted leaves the field as it is; a number beyond what an integer field holds is cut to it. Returns whether it
/// was set.
template <class T>
bool ReadJsonField(const Json& table, std::string_view key, T& field) {
  const Json& value = table[key];
  if (value.IsNull()) return false;
  try {
    if constexpr (std::same_as<T, std::string>) {
      const std::optional<std::string> text = value.AsString();
      if (!text) return false;
      field = *text;
    } else if constexpr (std::same_as<T, bool>) {
      field = value.AsBool();
    } else {
      field = NearestInteger<T>(value);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

/// The same for a count, which is never below 0.
template <std::integral T>
bool ReadJsonCount(const Json& table, std::string_view key, T& field) {
  if (!ReadJsonField(table, key, field)) return false;
  field = Counts::Held<T>(int64_t{field});
  return true;
}
