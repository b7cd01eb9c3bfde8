// Decodes peer and file text as JSON, as every reply listener and the stores do, and checks that what decodes is
// written back to the same value.

#include <algorithm>

#include "core/json.h"
#include "fuzz.h"

namespace {

void UseTheGetters(const Json& table) {
  for (const auto& [key, value] : table.Members()) {
    // The typed getters may refuse a value, but only with an error that the callers' guards expect.
    try {
      JsonExtensions::GetInt(table, key);
      JsonExtensions::GetLong(table, key);
      JsonExtensions::GetBool(table, key);
      JsonExtensions::GetIntArray(table, key);
    } catch (const std::logic_error&) {
    } catch (const std::runtime_error&) {
    }
    JsonExtensions::GetString(table, key);
    JsonExtensions::GetHashtable(table, key);
    JsonExtensions::GetArrayList(table, key);
  }
}

/// Equal, but for a whole real that comes back as an integer: the writer leaves out ".0", on purpose.
bool Same(const Json& a, const Json& b) {
  if (a.IsNumber() && b.IsNumber()) return a.IsInteger() && b.IsInteger() ? a == b : a.AsDouble() == b.AsDouble();
  if (a.IsArray() && b.IsArray()) {
    return std::ranges::equal(a.Items(), b.Items(), Same);
  }
  if (a.IsObject() && b.IsObject()) {
    return a.Size() == b.Size() && std::ranges::all_of(a.Members(), [&](const Json::Member& member) {
             return b.Has(member.first) && Same(member.second, b[member.first]);
           });
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = FuzzBytes(data, size);
  for (const Json& decoded : {JsonExtensions::DecodeJson(text), JsonExtensions::DecodeArrayJosn(text)}) {
    if (decoded.IsNull()) continue;
    UseTheGetters(decoded);
    const std::string written = JsonExtensions::ToJson(decoded);
    const Json again = JsonExtensions::DecodeJson(written).IsNull() ? JsonExtensions::DecodeArrayJosn(written)
                                                                    : JsonExtensions::DecodeJson(written);
    FUZZ_EXPECT(Same(again, decoded));
    FUZZ_EXPECT(JsonExtensions::ToJson(again) == written);
    JsonExtensions::ToJson(decoded, true, true);
  }
  return 0;
}
