#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "net/protocol.h"

namespace server {

using Table = nlohmann::ordered_json;
using Time = std::chrono::sys_time<std::chrono::nanoseconds>;

/// Thrown to refuse a request. Nothing it changed is kept, and the reply is this `NetworkCode`.
struct Refusal {
  int code = NetworkCode::FailCode;
  /// The whole reply, where it says more than the code.
  std::string reply = {};
};

/// These refuse with `JosnErrorCode` what is not JSON, lacks the key or has a value of the wrong kind or length.
/// An empty body is an empty table.
Table ParseBody(std::string_view text);
std::string TextOf(const Table& body, const char* key, size_t maxBytes = 256);
int64_t IntegerOf(const Table& body, const char* key);
/// An integer that travels as decimal text.
int64_t DecimalOf(const Table& body, const char* key);

/// {"Code": 1} and these keys.
Table Success(const Table& keys);
/// A reply with the list of items written out already under "Msg", cut to fit a frame. An empty list has its own code.
/// The reply is a `Table::binary` of its text, which is sent as it is.
Table ListReply(const std::vector<std::string>& items);
/// Appends the JSON text of a string, as `Table::dump` writes it.
void AppendJson(std::string& text, const std::string& value);

}  // namespace server
