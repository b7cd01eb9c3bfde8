/*
 * Takes a command's line apart from the left, word by word. `m_Rest` is a view into the caller's
 * text, which must outlive the object, and it is kept trimmed, so that a word starts at its first
 * character and trailing blanks count as nothing left.
 */
#include "driver/arguments.h"

#include <fmt/core.h>

#include <charconv>

#include <utility>
#include "engine/base/parse.h"

namespace {

constexpr double kLargestNumber = 1e9;
constexpr double kLongestWait = 24 * 60 * 60;

std::string_view FirstWord(std::string_view text) { return text.substr(0, text.find_first_of(" \t")); }

std::optional<double> ToNumber(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be a number: "12px" stops early and fails. Infinity and NaN fail the
  // comparison with the limit.
  if (error == std::errc{} && end == word.data() + word.size() && std::abs(value) <= kLargestNumber) return value;
  return {};
}

[[noreturn]] void ThrowExpected(std::string_view what, std::string_view found) {
  throw std::runtime_error(fmt::format("expected {}", what) +
                           (found.empty() ? "" : fmt::format(", not \"{}\"", found)));
}

}  // namespace

Arguments::Arguments(std::string_view line) : m_Rest(Trimmed(line)) {}

bool Arguments::NextIsNumber() const {
  const std::string_view word = FirstWord(m_Rest);
  return ToNumber(word).has_value();
}

std::string Arguments::Word(std::string_view what) {
  if (Empty()) ThrowExpected(what, "");
  const std::string word(FirstWord(m_Rest));
  m_Rest = Trimmed(m_Rest.substr(word.size()));
  return word;
}

std::string Arguments::Rest(std::string_view what) {
  if (Empty()) ThrowExpected(what, "");
  return std::string(std::exchange(m_Rest, {}));
}

double Arguments::Number(std::string_view what) {
  const std::string word = Word(what);
  // The word is already taken when this fails, so use `NextIsNumber` to look without taking.
  const std::optional<double> number = ToNumber(word);
  if (!number) ThrowExpected(what, word);
  return *number;
}

double Arguments::Seconds() {
  const double seconds = Number("seconds");
  if (seconds < 0 || seconds > kLongestWait) ThrowExpected("seconds from 0 to a day", fmt::format("{}", seconds));
  return seconds;
}

// Braces evaluate from left to right, so X is taken before Y; plain call parentheses would not
// promise that.
Vec2 Arguments::Pixel() { return {Number("X"), Number("Y")}; }

void Arguments::End() const {
  if (!Empty()) ThrowExpected("the end of the line", m_Rest);
}
