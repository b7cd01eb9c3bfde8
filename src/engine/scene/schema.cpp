/*
 * Turns template text into field values, and finds fields, operations and component classes by
 * name. `Schema::Field` picks the `Read` overload by the field's type. In each lookup by name the
 * first match wins, and a miss gives null or an empty action.
 */
#include "engine/scene/schema.h"

#include <map>
#include <stdexcept>

namespace FieldText {

void Read(bool& value, std::string_view text, const FieldContext&) { value = ParseBool(text); }
void Read(int& value, std::string_view text, const FieldContext&) { value = static_cast<int>(ParseInteger(text)); }
void Read(int64_t& value, std::string_view text, const FieldContext&) { value = ParseInteger(text); }
void Read(float& value, std::string_view text, const FieldContext&) { value = ParseFloat(text); }
void Read(std::string& value, std::string_view text, const FieldContext&) { value = text; }
void Read(Vec2& value, std::string_view text, const FieldContext&) { value = ParseVector(text); }
void Read(Vec3& value, std::string_view text, const FieldContext&) { value = ParseVector(text, {value, 0}); }
void Read(Vec4& value, std::string_view text, const FieldContext&) { value = ParseVector(text, value); }

void Read(SpriteRef& value, std::string_view text, const FieldContext& context) {
  const std::string key(text);
  // Empty text clears the sprite without a lookup. With no lookup function, any key counts as
  // unknown and throws.
  value = key.empty() || !context.sprites ? nullptr : context.sprites(key);
  if (!value && !key.empty()) throw std::invalid_argument("unknown sprite \"" + key + "\"");
}

}  // namespace FieldText

const Schema::Entry* Schema::FindField(std::string_view name) const {
  const auto found = std::ranges::find(m_Fields, name, &Entry::name);
  // Entries made by `Copied` have no reader and count as not found. The pointer is good only while
  // this schema lives.
  return found == m_Fields.end() || !found->read ? nullptr : &*found;
}

Action<> Schema::FindOperation(std::string_view name) const {
  for (const auto& [operationName, call] : m_Operations) {
    // Returned by value, because the schema asked may be a temporary, as in the free
    // `FindOperation` below.
    if (operationName == name) return call;
  }
  return nullptr;
}

void Schema::CopyFrom(const Schema& original, const CopyMap& copies) const {
  // Fields are paired by position, so both schemas must list the same fields in the same order.
  // Schemas not made for copying have empty lists here, and nothing would be copied.
  for (size_t i = 0; i < m_Copies.size(); ++i)
    m_Copies[i].copy(m_Copies[i].address, original.m_Copies[i].address, copies);
}

namespace {
std::map<std::string_view, ComponentFactory>& Factories() {
  // Made on first use, because registrations run during static initialization, in no fixed order
  // across source files. Keys are views, so the names must outlive the map, as the macro's
  // literals do.
  static std::map<std::string_view, ComponentFactory> factories;
  return factories;
}
}  // namespace

bool ComponentRegistry::Register(std::string_view className, ComponentFactory factory) {
  // A second class of the same name is not stored, and gives false.
  return Factories().emplace(className, factory).second;
}

ComponentFactory ComponentRegistry::Find(std::string_view className) {
  const auto found = Factories().find(className);
  return found == Factories().end() ? nullptr : found->second;
}

MemberName::MemberName(std::string_view text) : member(text) {
  // Splits at the first dot: "Door.Open" gives "Door" and "Open", while "Open" leaves the class
  // empty. Both are views into the caller's text.
  if (const size_t dot = text.find('.'); dot != text.npos) {
    className = text.substr(0, dot);
    member = text.substr(dot + 1);
  }
}

bool MemberName::MayBelongTo(const Component& component) const {
  return className.empty() || className == TypeName(typeid(component));
}

Action<> FindOperation(const Object& object, std::string_view name) {
  const MemberName wanted(name);
  for (const auto& component : object.OwnedComponents()) {
    if (!wanted.MayBelongTo(*component)) continue;
    if (Action<> call = Schema::Of(*component).FindOperation(wanted.member)) return call;
  }
  return nullptr;
}
