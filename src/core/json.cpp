/*
 * Keeps a JSON value in a variant and makes reading lenient and writing forceful. Readers go
 * through OrEmpty and Null, which lend shared empty values where the wanted kind or key is
 * missing, so a chain of lookups needs no checks. Writers go through Become, which discards a
 * value of another kind. Only the conversions to numbers and booleans refuse a value, and they do
 * so by throwing.
 */
#include "core/json.h"

#include <algorithm>

#include "core/util.h"
#include "engine/base/parse.h"

namespace {

/// The alternative of that type, or an empty one.
template <class T, class Variant>
const T& OrEmpty(const Variant& value) {
  // One per type, kept for the whole run, so the returned reference stays valid and two calls on
  // the same value give iterators into the same vector.
  static const T empty;
  const T* held = std::get_if<T>(&value);
  return held ? *held : empty;
}

/// The alternative of that type, which replaces any other.
template <class T, class Variant>
T& Become(Variant& value) {
  // The old content is lost: Add on an object drops its members and starts an array.
  if (!std::holds_alternative<T>(value)) value = T();
  return std::get<T>(value);
}

const Json& Null() {
  static const Json null;
  return null;
}

[[noreturn]] void ThrowNot(const char* wanted, const Json& value) {
  // Lists and tables are named by kind, since dumping one could make the message very long.
  throw std::invalid_argument(std::string(value.IsArray() || value.IsObject() ? "a JSON list or table" : value.Dump()) +
                              " is not " + wanted);
}

}  // namespace

Json::Json(double value) : m_Value(value) {}
Json::Json(std::string text) : m_Value(std::move(text)) {}
Json::Json(std::string_view text) : Json(std::string(text)) {}
Json::Json(const char* text) : Json(std::string(text)) {}

Json::Json(std::initializer_list<Member> members) : Json(Object()) {
  // A repeated key keeps its first place and takes the last value: a=1, b=2, a=3 gives a=3, b=2.
  for (const auto& [key, value] : members) Set(key, value);
}

Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// Takes a copy first, so that a value may be replaced by one of its own parts.
Json& Json::operator=(Json other) noexcept {
  m_Value = std::move(other.m_Value);
  return *this;
}

Json Json::Object() {
  Json object;
  Become<std::vector<Member>>(object.m_Value);
  return object;
}

Json Json::Array() {
  Json array;
  Become<std::vector<Json>>(array.m_Value);
  return array;
}

bool Json::IsNull() const { return std::holds_alternative<std::monostate>(m_Value); }
bool Json::IsBool() const { return std::holds_alternative<bool>(m_Value); }
bool Json::IsInteger() const { return std::holds_alternative<int64_t>(m_Value); }
bool Json::IsNumber() const { return IsInteger() || std::holds_alternative<double>(m_Value); }
bool Json::IsString() const { return std::holds_alternative<std::string>(m_Value); }
bool Json::IsArray() const { return std::holds_alternative<std::vector<Json>>(m_Value); }
bool Json::IsObject() const { return std::holds_alternative<std::vector<Member>>(m_Value); }

// The detour through double does no harm: it holds every int exactly, and a long large enough to
// be rounded is far outside the range of int.
int Json::AsInt() const { return Util::Int(static_cast<double>(AsLong())); }

int64_t Json::AsLong() const {
  // Integers skip AsDouble, which would lose digits above 2^53: 9007199254740993 would come back
  // as 9007199254740992.
  if (IsInteger()) return std::get<int64_t>(m_Value);
  return IsString() ? Util::Long(Text()) : Util::Long(AsDouble());
}

double Json::AsDouble() const {
  if (IsNull()) return 0;
  if (IsBool()) return std::get<bool>(m_Value);
  if (IsInteger()) return static_cast<double>(std::get<int64_t>(m_Value));
  // IsNumber is true for integers too, but those have returned above, so the variant holds a
  // double here.
  if (IsNumber()) return std::get<double>(m_Value);
  if (IsString()) return ParseFloat(Text());
  ThrowNot("a number", *this);
}

bool Json::AsBool() const {
  if (!IsString()) return AsDouble() != 0;
  const std::string word = Util::ToLower(Trimmed(Text()));
  // Texts are not read as numbers here: the number 1 is true, but the text "1" throws.
  if (word != "true" && word != "false") ThrowNot("true or false", *this);
  return word == "true";
}

std::optional<std::string> Json::AsString() const { return IsString() ? std::optional(Text()) : std::nullopt; }
std::string Json::Text() const { return OrEmpty<std::string>(m_Value); }

bool Json::Has(std::string_view key) const { return std::ranges::count(Members(), key, &Member::first) > 0; }

const Json& Json::operator[](std::string_view key) const {
  const auto found = std::ranges::find(Members(), key, &Member::first);
  // Comparing with a second call's end() works because Members() lends the same vector both times.
  // The result points into this object or at the shared null, so it must not outlive a change of
  // the object.
  return found == Members().end() ? Null() : found->second;
}

const Json& Json::operator[](size_t index) const { return index < Items().size() ? Items()[index] : Null(); }

const std::vector<Json>& Json::Items() const& { return OrEmpty<std::vector<Json>>(m_Value); }
const std::vector<Json::Member>& Json::Members() const& { return OrEmpty<std::vector<Member>>(m_Value); }
// Chosen for a temporary, as in a loop over Parse(text).Items(), where a reference would outlive
// its value. Inside, *this is an lvalue, so the call picks the overload above and does not
// recurse.
std::vector<Json> Json::Items() const&& { return Items(); }
std::vector<Json::Member> Json::Members() const&& { return Members(); }
// A value is of one kind, so at least one of the two is empty; a text or number gives 0.
size_t Json::Size() const { return Items().size() + Members().size(); }

Json& Json::Set(std::string_view key, Json value) {
  // The value is already a separate object when Edit may move the members to new storage, so a
  // member can be set from another member of the same object.
  Edit(key) = std::move(value);
  return *this;
}

Json& Json::Edit(std::string_view key) {
  auto& members = Become<std::vector<Member>>(m_Value);
  const auto found = std::ranges::find(members, key, &Member::first);
  return found == members.end() ? members.emplace_back(key, Json()).second : found->second;
}

Json& Json::Add(Json item) {
  Become<std::vector<Json>>(m_Value).push_back(std::move(item));
  return *this;
}

bool Json::Remove(std::string_view key) {
  auto* members = std::get_if<std::vector<Member>>(&m_Value);
  // The key is copied because the view may point into a member's own key, which erasing moves or
  // destroys.
  return members && std::erase_if(*members, [key = std::string(key)](const Member& m) { return m.first == key; }) > 0;
}

bool Json::RemoveAt(size_t index) {
  auto* items = std::get_if<std::vector<Json>>(&m_Value);
  if (!items || index >= items->size()) return false;
  items->erase(items->begin() + index);
  return true;
}

bool Json::operator==(const Json& other) const {
  // Applies at every depth, since members compare their values with this operator. Arrays must
  // match in order, and the integer 1 differs from the real 1.0 because they are different
  // alternatives.
  if (IsObject() && other.IsObject()) return std::ranges::is_permutation(Members(), other.Members());
  return m_Value == other.m_Value;
}

Json JsonExtensions::DecodeJson(std::string_view text) {
  Json value = Json::Parse(text);
  return value.IsObject() ? std::move(value) : Json();
}

Json JsonExtensions::DecodeArrayJosn(std::string_view text) {
  Json value = Json::Parse(text);
  return value.IsArray() ? std::move(value) : Json();
}

std::string JsonExtensions::ToJson(const Json& value, bool indent, bool sortKey) { return value.Dump(indent, sortKey); }

// The fallback is for a missing key alone: a key that holds null gives 0, and a text that is not a
// number throws.
int JsonExtensions::GetInt(const Json& table, std::string_view key) { return table.Has(key) ? table[key].AsInt() : -1; }

int64_t JsonExtensions::GetLong(const Json& table, std::string_view key) {
  return table.Has(key) ? table[key].AsLong() : -1;
}

bool JsonExtensions::GetBool(const Json& table, std::string_view key, bool fallback) {
  return table.Has(key) ? table[key].AsBool() : fallback;
}

std::optional<std::string> JsonExtensions::GetString(const Json& table, std::string_view key) {
  return table[key].AsString();
}

Json JsonExtensions::GetHashtable(const Json& table, std::string_view key) {
  // The result is a copy, so editing it leaves the table as it was.
  return table[key].IsObject() ? table[key] : Json();
}

Json JsonExtensions::GetArrayList(const Json& table, std::string_view key) {
  return table[key].IsArray() ? table[key] : Json();
}

std::optional<std::vector<int>> JsonExtensions::GetIntArray(const Json& table, std::string_view key) {
  if (!table[key].IsArray()) return std::nullopt;
  std::vector<int> numbers;
  // A null item becomes 0, while one that cannot be converted throws and no list is returned.
  for (const Json& item : table[key].Items()) numbers.push_back(item.AsInt());
  return numbers;
}
