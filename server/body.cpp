#include "server/body.h"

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
  Expect(depth <= 2);
  return true;
}

}  // namespace

Table ParseBody(std::string_view text) {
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
  Expect(value.is_number_unsigned() ? std::in_range<int64_t>(value.get<uint64_t>()) : value.is_number_integer());
  return value;
}

int64_t DecimalOf(const Table& body, const char* key) {
  const std::string text = TextOf(body, key);
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  Expect(error == std::errc{} && end == text.data() + text.size());
  return number;
}

Table Success(const Table& keys) {
  Table reply = {{"Code", NetworkCode::SuccessCode}};
  reply.update(keys);
  return reply;
}

Table ListReply(Table items) {
  Table reply = {{"Code", items.empty() ? NetworkCode::EmptyResultCode : NetworkCode::SuccessCode},
                 {"Msg", Table::array()}};
  size_t size = reply.dump().size();
  for (Table& item : items) {
    size += item.dump().size() + 1;
    if (size > kMaxMessageText) break;
    reply["Msg"].push_back(std::move(item));
  }
  return reply;
}

}  // namespace server
