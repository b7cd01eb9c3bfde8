/*
 * Turns request bodies into tables and builds the JSON of replies. The readers fetch one value by
 * its key and pass each condition through `Expect`, which throws a `Refusal`, so a caller goes on
 * only with a value it can use.
 */
#include "server/body.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

#include "net/wire.h"

namespace server {
namespace {

void Expect(bool wellFormed) {
  if (!wellFormed) throw Refusal{NetworkCode::JosnErrorCode};
}

const Table& ValueOf(const Table& body, const char* key) {
  Expect(body.contains(key));
  return body.at(key);
}

/// No request nests its values. Copying a deeply nested one would overflow the stack.
bool RefuseNesting(int depth, Table::parse_event_t, Table&) {
  // The outermost table starts at depth 0, so the 1 in {"a":[1]} is at 2 and passes, while in
  // {"a":[[1]]} it is at 3 and ends the parse.
  Expect(depth <= 2);
  return true;
}

}  // namespace

Table ParseBody(std::string_view text) {
  // With exceptions off, malformed text gives a discarded value, which the check for an object
  // refuses too.
  Table body = text.empty() ? Table::object() : Table::parse(text, RefuseNesting, false);
  Expect(body.is_object());
  return body;
}

std::string TextOf(const Table& body, const char* key, size_t maxBytes) {
  const Table& value = ValueOf(body, key);
  Expect(value.is_string() && value.get_ref<const std::string&>().size() <= maxBytes);
  return value;
}

int64_t IntegerOf(const Table& body, const char* key) {
  const Table& value = ValueOf(body, key);
  // An unsigned number may exceed the signed range: 9223372036854775808 is refused rather than
  // wrapped to a negative one.
  Expect(value.is_number_unsigned() ? std::in_range<int64_t>(value.get<uint64_t>()) : value.is_number_integer());
  return value;
}

int64_t DecimalOf(const Table& body, const char* key) {
  const std::string text = TextOf(body, key);
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Parsing stops at the first character that is no digit, so "12x" is refused only because the
  // end must be reached.
  Expect(error == std::errc{} && end == text.data() + text.size());
  return number;
}

Table Success(const Table& keys) {
  Table reply = {{"Code", NetworkCode::SuccessCode}};
  reply.update(keys);
  return reply;
}

Table ListReply(const std::vector<std::string>& items) {
  const std::string empty = Table{
      {"Code", items.empty() ? NetworkCode::EmptyResultCode : NetworkCode::SuccessCode},
      {"Msg", Table::array()}}.dump();
  // Cuts off the closing "]}" so that the items can follow the open bracket.
  std::string text = empty.substr(0, empty.size() - 2);
  for (const std::string& item : items) {
    // Counts a comma and the closing "]}". The first item that does not fit ends the list, even if
    // a later one would.
    if (text.size() + item.size() + 1 + 2 > kMaxMessageText) break;
    if (text.back() != '[') text += ',';
    text += item;
  }
  text += "]}";
  return Table::binary(std::vector<std::uint8_t>(text.begin(), text.end()));
}

void AppendJson(std::string& text, const std::string& value) {
  // Most are plain: what needs escaping, or may not be UTF-8, is written by the library, as it checks it.
  if (std::ranges::any_of(
          value, [](char c) { return c == '"' || c == '\\' || (unsigned char)c < 0x20 || (unsigned char)c >= 0x80; })) {
    text += Table(value).dump();
    return;
  }
  text += '"';
  text += value;
  text += '"';
}

}  // namespace server
