#pragma once

#include <string>
#include <string_view>

/// Every byte that is not part of a sound character becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
/// The length in UTF-16 units, as a phone counts it: an emoji is two.
int Utf16Length(std::string_view text);
