/*
 * Reads numbers, switches, vectors, colours and choices from text, and refuses what does not fit
 * with an exception that quotes it. Numbers of every kind, colour channels included, go through
 * one template; vectors are first cut into pieces that point into the caller's text, so nothing is
 * copied.
 */
#include "engine/base/parse.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace {

[[noreturn]] void Refuse(std::string_view text, std::string_view expected) {
  throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, expected));
}

template <class Number, class... Base>
Number ParseNumber(std::string_view text, std::string_view expected, Base... base) {
  text = Trimmed(text);
  Number value{};
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value, base...);
  // The number must use up the whole text: "12px" stops early and is refused, as is a value too
  // large for its type.
  if (error != std::errc{} || end != text.end()) Refuse(text, expected);
  return value;
}

Color ParseHexColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) Refuse(text, "a colour");
  Color color = kWhite;
  // Half the length, rounded down, is the number of channels: 7 characters give 3, leaving alpha
  // at 1, and 9 give 4. "#ff8000" becomes 1, about 0.5, 0, 1.
  for (size_t channel = 0; channel < text.size() / 2; ++channel) {
    color[channel] = ParseNumber<uint8_t>(text.substr(1 + 2 * channel, 2), "part of a colour", 16) / 255.0f;
  }
  return color;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> SplitList(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(separator, start), text.size());
    if (const auto piece = Trimmed(text.substr(start, end - start)); !piece.empty()) pieces.push_back(piece);
    // After the last piece this steps past the end of the text, which ends the loop.
    start = end + 1;
  }
  return pieces;
}

// Unlike the number readers, this trims nothing and minds case, so " true" and "True" are refused.
bool ParseBool(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  Refuse(text, "true or false");
}

int64_t ParseInteger(std::string_view text) { return ParseNumber<int64_t>(text, "a whole number"); }

float ParseFloat(std::string_view text) { return ParseNumber<float>(text, "a number"); }

Vec4 ParseVector(std::string_view text, Vec4 defaults) {
  if (text.starts_with('#')) return ParseHexColor(text);
  const auto numbers = SplitList(text, ' ');
  if (numbers.empty() || numbers.size() > 4) Refuse(text, "one to four numbers");
  // "2" gives 2, 2, 2, 2, while "2 3" with zero defaults gives 2, 3, 0, 0.
  if (numbers.size() == 1) return Vec4{ParseFloat(numbers[0])};
  for (size_t i = 0; i < numbers.size(); ++i) defaults[i] = ParseFloat(numbers[i]);
  return defaults;
}

int ParseChoice(std::string_view text, std::span<const std::string_view> names) {
  const auto found = std::ranges::find(names, text);
  if (found == names.end()) Refuse(text, fmt::format("one of {}", fmt::join(names, ", ")));
  return static_cast<int>(found - names.begin());
}
