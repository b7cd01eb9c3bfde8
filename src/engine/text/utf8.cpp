/*
 * Converts between UTF-8 and code points, and counts UTF-16 units. Decoding takes one character at
 * a time off the front, and steps over a single byte where it finds no sound one, so it gets
 * through any input.
 */
#include "engine/text/utf8.h"

#include <bit>
#include <optional>

namespace {

constexpr char32_t kReplacement = 0xfffd;

size_t EncodedLength(char32_t character) {
  return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

// `text` must not be empty.
std::optional<char32_t> FirstCharacter(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  // The leading ones give the length: 0xe2 is 11100010, so three bytes, of which this one holds
  // the top four bits.
  const size_t length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4 || length > text.size()) return {};
  char32_t character = lead & (0x7f >> length);
  for (const char next : text.substr(1, length - 1)) {
    if ((next & 0xc0) != 0x80) return {};
    character = character << 6 | (next & 0x3f);
  }
  const bool surrogate = character >= 0xd800 && character <= 0xdfff;
  // The length check refuses overlong forms, such as 0xc0 0xaf for a slash, and lets DecodeUtf8
  // step by EncodedLength.
  if (surrogate || character > 0x10ffff || EncodedLength(character) != length) return {};
  return character;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) {
    const std::optional<char32_t> character = FirstCharacter(text);
    characters += character.value_or(kReplacement);
    text.remove_prefix(character ? EncodedLength(*character) : 1);
  }
  return characters;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string bytes;
  for (const char32_t character : text) {
    const int length = static_cast<int>(EncodedLength(character));
    // The cast keeps the low byte: for three bytes, 0xff00 >> 3 is 0x1fe0, which leaves the mark
    // 0xe0.
    bytes += static_cast<char>(length == 1 ? character : 0xff00 >> length | character >> 6 * (length - 1));
    for (int shift = 6 * (length - 2); shift >= 0; shift -= 6)
      bytes += static_cast<char>(0x80 | (character >> shift & 0x3f));
  }
  return bytes;
}

int Utf16Length(std::string_view text) {
  int units = 0;
  for (const char32_t character : DecodeUtf8(text)) units += character > 0xffff ? 2 : 1;
  return units;
}
