#pragma once

#include <concepts>
#include <exception>

#include "core/json.h"

/// Sets `field` from a key of `table`, with the conversions of `Json`. A value that is missing, null or cannot be
/// converted leaves the field as it is. Returns whether it was set.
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
    } else if constexpr (std::same_as<T, int>) {
      field = value.AsInt();
    } else {
      field = value.AsLong();
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
