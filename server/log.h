#pragma once

#include <fmt/format.h>

#include <string_view>

namespace server {

/// Writes one line to the standard error. A line that cannot be written, for a full disk or a closed stream, is lost:
/// the server goes on serving, which matters more than its log.
void WriteErrorLine(std::string_view line) noexcept;

template <class... Arguments>
void LogError(fmt::format_string<Arguments...> format, Arguments&&... arguments) noexcept {
  try {
    WriteErrorLine(fmt::format(format, std::forward<Arguments>(arguments)...));
  } catch (...) {  // Out of memory, most likely: there is nothing better to do with the line.
  }
}

}  // namespace server
