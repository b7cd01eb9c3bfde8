// Reading and writing JSON text. The library's header is slow to compile, so it stays in this one file.

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/json.h"

namespace {

using LibraryJson = nlohmann::ordered_json;

// Values are copied and freed recursively, so a peer must not be able to nest them without end.
constexpr int kDeepestNesting = 64;
// Below 2^53, so a whole real under this limit becomes an integer without loss.
constexpr double kLargestExactWhole = 1e15;

Json FromLibrary(const LibraryJson& value) {
  if (value.is_object()) {
    Json object = Json::Object();
    for (const auto& [key, member] : value.items()) object.Set(key, FromLibrary(member));
    return object;
  }
  if (value.is_array()) {
    Json array = Json::Array();
    for (const LibraryJson& item : value) array.Add(FromLibrary(item));
    return array;
  }
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_null()) return {};
  // The parser gives large positive numbers as unsigned. From 9223372036854775808 up they do not
  // fit int64_t and would turn negative in a plain cast, so they become reals and may lose low
  // digits.
  const bool tooLarge = value.is_number_unsigned() && !std::in_range<int64_t>(value.get<uint64_t>());
  return value.is_number_float() || tooLarge ? Json(value.get<double>()) : Json(value.get<int64_t>());
}

LibraryJson ToLibrary(const Json& value, bool sortKey) {
  if (value.IsObject()) {
    // Sorts pointers, so the members are neither copied nor reordered in the value itself.
    std::vector<const Json::Member*> members;
    for (const Json::Member& member : value.Members()) members.push_back(&member);
    if (sortKey) std::ranges::sort(members, {}, &Json::Member::first);
    LibraryJson object = LibraryJson::object();
    for (const Json::Member* member : members) object[member->first] = ToLibrary(member->second, sortKey);
    return object;
  }
  if (value.IsArray()) {
    LibraryJson array = LibraryJson::array();
    for (const Json& item : value.Items()) array.push_back(ToLibrary(item, sortKey));
    return array;
  }
  if (value.IsString()) return value.Text();
  if (value.IsBool()) return value.AsBool();
  if (value.IsNull()) return nullptr;
  const double real = value.AsDouble();
  // A real 3.0 is written as 3 and reads back as an integer; 2.5 stays a real. Infinities and NaN
  // fail the test, so they never reach AsLong.
  const bool whole = value.IsInteger() || (real == std::trunc(real) && std::abs(real) < kLargestExactWhole);
  return whole ? LibraryJson(value.AsLong()) : LibraryJson(real);
}

}  // namespace

Json Json::Parse(std::string_view text) {
  const auto limitNesting = [](int depth, LibraryJson::parse_event_t, LibraryJson&) {
    // Throwing ends the parse at once; returning false would only discard the value and read on.
    if (depth > kDeepestNesting) throw std::length_error("nested too deeply");
    return true;
  };
  try {
    return FromLibrary(LibraryJson::parse(text, limitNesting));
  } catch (const std::exception&) {
    // Broken text, too deep nesting and the valid text "null" all give null, so a caller cannot
    // tell them apart.
    return {};
  }
}

std::string Json::Dump(bool indent, bool sortKey) const {
  // Invalid UTF-8 is replaced instead of throwing, which matters because error messages also dump
  // values.
  return ToLibrary(*this, sortKey).dump(indent ? 2 : -1, ' ', false, LibraryJson::error_handler_t::replace);
}
