/*
 * Turns hexadecimal numbers separated by spaces into bytes, up to the first that does not parse.
 */
#pragma once

#include <sstream>
#include <string>

/// The bytes written as "3F 80 00".
inline std::string Hex(const std::string& text) {
  std::istringstream digits(text);
  std::string bytes;
  for (int byte = 0; digits >> std::hex >> byte;) bytes += static_cast<char>(byte);
  return bytes;
}
