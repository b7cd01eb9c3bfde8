#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/parse.h"
#include "engine/draw/sprite.h"
#include "engine/scene/component.h"

/// Finds the sprite that a template names, or gives null.
using SpriteLookup = std::function<SpriteRef(const std::string& key)>;

/// What a field's text may refer to: objects, by their path from the field's own object, and sprites.
struct FieldContext {
  Object& object;
  const SpriteLookup& sprites;
};

/// From each object and component of a copied subtree to its copy. It is filled in one go and then looked up, so it
/// is a sorted list: a copy of a screen holds thousands, and a map would allocate for each.
class CopyMap {
 public:
  void Reserve(size_t pairs) { m_Pairs.reserve(pairs); }
  void Add(const Living* original, Living* copy) { m_Pairs.emplace_back(original, copy); }
  /// Call once all are added, before looking any up.
  void Sort() { std::ranges::sort(m_Pairs); }
  /// Null for what lies outside the subtree.
  Living* Find(const Living* original) const {
    const auto found = std::ranges::lower_bound(m_Pairs, original, {}, &std::pair<const Living*, Living*>::first);
    return found != m_Pairs.end() && found->first == original ? found->second : nullptr;
  }

 private:
  std::vector<std::pair<const Living*, Living*>> m_Pairs;
};

/// How each type of field is read from its text in a template.
namespace FieldText {

void Read(bool& value, std::string_view text, const FieldContext&);
void Read(int& value, std::string_view text, const FieldContext&);
void Read(int64_t& value, std::string_view text, const FieldContext&);
void Read(float& value, std::string_view text, const FieldContext&);
void Read(std::string& value, std::string_view text, const FieldContext&);
void Read(Vec2& value, std::string_view text, const FieldContext&);
void Read(Vec3& value, std::string_view text, const FieldContext&);
void Read(Vec4& value, std::string_view text, const FieldContext&);
void Read(SpriteRef& value, std::string_view text, const FieldContext& context);

/// A path; "." is the field's own object and "" is none.
template <class T>
void Read(Ref<T>& value, std::string_view text, const FieldContext& context) {
  if (text.empty()) {
    value = nullptr;
  } else if constexpr (std::is_same_v<T, Object>) {
    value = context.object.Child(text);
  } else {
    value = context.object.Get<T>(text);
  }
}

/// Values separated by commas.
template <class T>
void Read(std::vector<T>& values, std::string_view text, const FieldContext& context) {
  values.clear();
  for (const std::string_view piece : SplitList(text, ',')) Read(values.emplace_back(), piece, context);
}

}  // namespace FieldText

/// The fields and operations of one component, by name, as its `Describe` lists them.
class Schema {
 public:
  /// A field of a live component. `address` is valid for as long as that component is.
  struct Entry {
    std::string_view name;
    void* address;
    std::function<void(void* field, std::string_view text, const FieldContext&)> read;
    void (*copy)(void* field, const void* original, const CopyMap&);
    /// Set for the types that clips can animate.
    void (*animate)(void* field, Vec4 value);
  };

  /// What a schema is made for. A copy describes an original and its copy, and needs no more than where each field
  /// is and how it is copied, so it leaves out the readers and the operations. A template sets a few
  /// fields of each object, and a clip binds each of its tracks whenever it starts to play: each needs only the field
  /// that it names.
  enum class Use { Everything, Copying, Seeking };

  template <class Described>
  static Schema Of(Described& described, Use use = Use::Everything) {
    Schema schema(use);
    described.Describe(schema);
    return schema;
  }

  /// The field that `FindField` would find under `name` in a full schema, without a list of every field with its
  /// reader; one without a reader when there is none.
  template <class Described>
  static Entry Seek(Described& described, std::string_view name) {
    Schema schema(Use::Seeking);
    schema.m_Sought = name;
    described.Describe(schema);
    return std::move(schema.m_Found);
  }

  explicit Schema(Use use) : m_Use(use) {
    if (use == Use::Seeking) return;
    if (use == Use::Copying) {
      m_Copies.reserve(kUsualFields);
    } else {
      m_Fields.reserve(kUsualFields);
    }
  }

  template <class T>
  Schema& Field(std::string_view name, T& value) {
    if (m_Use == Use::Copying) return Copied(value);
    if (!Wanted(name)) return *this;
    const auto read = [](void* field, std::string_view text, const FieldContext& context) {
      FieldText::Read(*static_cast<T*>(field), text, context);
    };
    return Add({name, &value, read, Copy<T>, Animator<T>()});
  }

  /// A field with a reader of its own.
  template <class T>
  Schema& Field(std::string_view name, T& value, decltype(Entry::read) read) {
    if (m_Use == Use::Copying) return Copied(value);
    return Wanted(name) ? Add({name, &value, std::move(read), Copy<T>, nullptr}) : *this;
  }

  /// An enum whose values count from 0, written as one of `names`.
  template <class Enum>
  Schema& Choice(std::string_view name, Enum& value, std::initializer_list<std::string_view> names) {
    if (m_Use == Use::Copying) return Copied(value);
    if (!Wanted(name)) return *this;
    const auto read = [names = std::vector(names)](void* field, std::string_view text, const FieldContext&) {
      *static_cast<Enum*>(field) = static_cast<Enum>(ParseChoice(text, names));
    };
    return Add({name, &value, read, Copy<Enum>, nullptr});
  }

  /// State that templates do not set by an attribute but that a copy carries over.
  template <class T>
  Schema& Copied(T& value) {
    if (m_Use == Use::Copying) {
      m_Copies.push_back({&value, Copy<T>});
    } else if (m_Use == Use::Everything) {
      m_Fields.push_back({"", &value, nullptr, Copy<T>, nullptr});
    }
    return *this;
  }

  /// An operation that clips and templates may call by name. A copy leaves it as `Bind` made it, unconverted.
  template <class Call>
  Schema& Operation(std::string_view name, Call&& call) {
    if (m_Use == Use::Everything) m_Operations.emplace_back(name, Action<>(std::forward<Call>(call)));
    return *this;
  }

  const Entry* FindField(std::string_view name) const;
  Action<> FindOperation(std::string_view name) const;
  /// Gives every field the value it has in `original`, which describes a component of the same class. Both are made
  /// for copying.
  void CopyFrom(const Schema& original, const CopyMap& copies) const;

 private:
  friend class CopyPlan;

  /// Whether a field of this name is to be listed. When seeking, only the first of the name counts, as for
  /// `FindField`.
  bool Wanted(std::string_view name) const { return m_Use != Use::Seeking || (!m_Seen && name == m_Sought); }

  Schema& Add(Entry field) {
    if (m_Use == Use::Seeking) {
      m_Seen = true;
      m_Found = std::move(field);
    } else {
      m_Fields.push_back(std::move(field));
    }
    return *this;
  }

  template <class T>
  static void Redirect(T&, const CopyMap&) {}
  template <class T>
  static void Redirect(Ref<T>& value, const CopyMap& copies) {
    if (Living* copy = copies.Find(value.Get())) value = static_cast<T*>(copy);
  }
  template <class T>
  static void Redirect(std::vector<T>& values, const CopyMap& copies) {
    for (T& value : values) Redirect(value, copies);
  }

  template <class T>
  static void Copy(void* field, const void* original, const CopyMap& copies) {
    Redirect(*static_cast<T*>(field) = *static_cast<const T*>(original), copies);
  }

  template <class T>
  static auto Animator() -> void (*)(void*, Vec4) {
    if constexpr (std::is_arithmetic_v<T>) {
      return [](void* field, Vec4 value) { *static_cast<T*>(field) = static_cast<T>(value.x); };
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
      return [](void* field, Vec4 value) { *static_cast<T*>(field) = T(value); };
    } else {
      return nullptr;
    }
  }

  // Enough for most components, so that the list is not moved while it grows.
  static constexpr size_t kUsualFields = 24;
  /// All that a copy needs of a field, in a list of its own that holds no more: a copy of a screen may describe
  /// thousands of components.
  struct CopiedField {
    void* address;
    void (*copy)(void* field, const void* original, const CopyMap&);
  };

  Use m_Use;
  std::vector<Entry> m_Fields;
  std::vector<CopiedField> m_Copies;
  std::vector<std::pair<std::string_view, Action<>>> m_Operations;
  std::string_view m_Sought;
  bool m_Seen = false;
  Entry m_Found{};
};

/// The component classes that templates can name.
namespace ComponentRegistry {
bool Register(std::string_view className, ComponentFactory factory);
/// Null for an unknown class.
ComponentFactory Find(std::string_view className);
}  // namespace ComponentRegistry

/// Put this in a component's source file to let templates name it.
#define REGISTER_COMPONENT(Class) \
  static const bool kRegistered##Class = ComponentRegistry::Register(#Class, MakeComponent<Class>)

/// A field or an operation of some component of an object, written "member" or "Class.member".
struct MemberName {
  explicit MemberName(std::string_view text);
  bool MayBelongTo(const Component& component) const;

  std::string_view className;
  std::string_view member;
};

/// The named operation of a component of `object`, written "Operation" or "Class.Operation". Empty when there is none.
Action<> FindOperation(const Object& object, std::string_view name);
