#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

/// A JSON value, copied like any other value. Null stands for "none", and reading into what is not there gives null
/// rather than failing, so lookups chain.
///
///     Json request{{"GameId", id}, {"Detail", {{"Level", 3}}}, {"Ids", std::vector{1, 2}}};
///     for (const Json& user : reply["Msgs"].Items()) names.push_back(user["Name"].Text());
class Json {
 public:
  using Member = std::pair<std::string, Json>;

  Json() = default;
  Json(std::nullptr_t) {}
  template <std::same_as<bool> Bool>
  Json(Bool value) : m_Value(value) {}
  template <class Integer>
  requires(std::integral<Integer> && !std::same_as<Integer, bool>) Json(Integer value)
      : m_Value(static_cast<int64_t>(value)) {}
  Json(double value);
  Json(std::string text);
  Json(std::string_view text);
  Json(const char* text);
  /// An object; its keys keep their order.
  Json(std::initializer_list<Member> members);
  template <class T>
  Json(const std::optional<T>& value) : Json(value ? Json(*value) : Json()) {}
  template <class T>
  Json(const std::vector<T>& items) : Json(Array()) {
    for (const T& item : items) Add(item);
  }
  template <class T>
  Json(const std::map<std::string, T>& members) : Json(Object()) {
    for (const auto& [key, value] : members) Set(key, value);
  }

  // Out of line, because nearly every file would compile them again.
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(Json other) noexcept;
  ~Json();

  /// An empty one. (`Json{}` is null.)
  static Json Object();
  static Json Array();
  /// Null for a text that is not JSON.
  static Json Parse(std::string_view text);
  std::string Dump(bool indent = false, bool sortKey = false) const;

  bool IsNull() const;
  bool IsBool() const;
  bool IsInteger() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  /// Conversions. Null is 0 or false, a real is rounded (a half to the even neighbour) and a text is parsed; what
  /// cannot be converted or does not fit throws.
  int AsInt() const;
  int64_t AsLong() const;
  double AsDouble() const;
  bool AsBool() const;
  /// Nothing unless it is a text; numbers are not converted.
  std::optional<std::string> AsString() const;
  /// The same, with an empty text for nothing.
  std::string Text() const;

  bool Has(std::string_view key) const;
  const Json& operator[](std::string_view key) const;
  const Json& operator[](size_t index) const;
  /// Empty unless it is an array, or an object.
  const std::vector<Json>& Items() const&;
  const std::vector<Member>& Members() const&;
  std::vector<Json> Items() const&&;
  std::vector<Member> Members() const&&;
  /// The number of items or members.
  size_t Size() const;

  // A value of another kind first becomes an empty object, or for `Add` an empty array.

  Json& Set(std::string_view key, Json value);
  /// The member, added as null when missing. The reference holds until the next change of this object.
  Json& Edit(std::string_view key);
  Json& Add(Json item);
  /// Return whether there was one.
  bool Remove(std::string_view key);
  bool RemoveAt(size_t index);

  /// The order of keys does not matter.
  bool operator==(const Json& other) const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, std::vector<Json>, std::vector<Member>> m_Value;
};

/// Decoding, and the typed getters with the fallbacks that the game relies on. A key that holds null is present.
namespace JsonExtensions {

/// Null unless the text is a JSON object, or array.
Json DecodeJson(std::string_view text);
Json DecodeArrayJosn(std::string_view text);
std::string ToJson(const Json& value, bool indent = false, bool sortKey = false);

/// -1 for a missing key.
int GetInt(const Json& table, std::string_view key);
int64_t GetLong(const Json& table, std::string_view key);
bool GetBool(const Json& table, std::string_view key, bool fallback = false);
/// Nothing, or null, for a missing key or a value of another kind.
std::optional<std::string> GetString(const Json& table, std::string_view key);
Json GetHashtable(const Json& table, std::string_view key);
Json GetArrayList(const Json& table, std::string_view key);
std::optional<std::vector<int>> GetIntArray(const Json& table, std::string_view key);

}  // namespace JsonExtensions
