#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"

class Component;
class Schema;

using ComponentFactory = std::unique_ptr<Component> (*)();

template <class T>
std::unique_ptr<Component> MakeComponent() {
  std::unique_ptr<T> made = std::make_unique<T>();
  made->m_Size = sizeof(T);
  return made;
}

/// A node of the scene: a named rectangle that owns its children and its components. Children are drawn in order,
/// over their parent. Distances are layout units, y is up, and the world's origin is the middle of the screen.
class Object final : public Living {
 public:
  /// A new, active, empty object; without a parent it lies at the top of the scene.
  static Ref<Object> Create(std::string name, const Ref<Object>& parent = nullptr);
  ~Object() override;

  std::string name;
  std::string Path() const override;
  /// Destroys it with its whole subtree, and takes it out of its parent at once.
  void Destroy() override;
  void DestroyChildren();

  bool ActiveSelf() const { return m_ActiveSelf; }
  bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool active);

  // The tree. A path is names joined by "/"; "#2" is child 2, ".." the parent and "" the object itself.

  Ref<Object> Parent() const;
  /// Makes it the last child of `parent`, keeping its local placement unless told to keep its place in the world.
  void SetParent(const Ref<Object>& parent, bool keepWorldPlacement = false);
  /// Finds inactive children too. `Child` throws where `Find` gives an empty handle.
  Ref<Object> Child(std::string_view path) const;
  Ref<Object> Find(std::string_view path) const;
  int ChildCount() const { return static_cast<int>(m_Children.size()); }
  Ref<Object> ChildAt(int index) const;
  /// A snapshot, safe to walk while the children change.
  std::vector<Ref<Object>> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  /// True for the object itself too.
  bool IsInside(const Object& ancestor) const;

  // Components. `Get` throws where `TryGet` gives an empty handle.

  /// The new component's creation step has run on return if the object is active.
  template <class T>
  Ref<T> Add() {
    return static_cast<T*>(&Add(MakeComponent<T>));
  }
  Component& Add(ComponentFactory factory);
  template <class T>
  Ref<T> Get(std::string_view path = "") const {
    const Ref<Object> holder = Child(path);
    if (T* found = holder->Peek<T>()) return found;
    holder->ThrowMissingComponent(typeid(T));
  }
  template <class T>
  Ref<T> TryGet(std::string_view path = "") const {
    const Ref<Object> holder = Find(path);
    return holder ? holder->Peek<T>() : nullptr;
  }
  template <class T>
  Ref<T> GetOrAdd() {
    T* found = Peek<T>();
    return found ? Ref<T>(found) : Add<T>();
  }
  /// Every such component on this object and below it, in drawing order.
  template <class T>
  std::vector<Ref<T>> GetAllInChildren(bool includeInactive = false) const {
    std::vector<Ref<T>> found;
    for (Component* component : ComponentsInSubtree(includeInactive)) {
      if (T* match = dynamic_cast<T*>(component)) found.emplace_back(match);
    }
    return found;
  }
  /// The first of `GetAllInChildren`, found without looking further.
  template <class T>
  Ref<T> GetInChildren(bool includeInactive = false) const {
    const auto isOne = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
    return dynamic_cast<T*>(FirstInSubtree(includeInactive, isOne));
  }
  /// The nearest such component on this object or above it.
  template <class T>
  Ref<T> GetInParent() const {
    for (const Object* holder = this; holder; holder = holder->m_Parent) {
      if (T* found = holder->Peek<T>()) return found;
    }
    return nullptr;
  }

  // Placement. The anchors are two points of the parent's rectangle, as fractions of it. The object is `sizeDelta`
  // larger than the span between them, and its pivot lies `anchoredPosition` away from them.

  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100};
  Vec3 localScale{1};
  /// Degrees; a positive z turns anticlockwise.
  Vec3 localEulerAngles{0};

  Vec2 Size() const;
  void SetSize(Vec2 size);
  /// Its rectangle around its own pivot.
  Rect LocalRect() const;
  /// The upright box around it in the world.
  Rect WorldRect() const;
  /// Its pivot, measured from the parent's pivot. The scene is flat: z is kept but has no effect.
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);
  /// Its pivot in the world.
  Vec3 Position() const;
  void SetPosition(Vec3 position) { SetLocalPosition(ToParentSpace(position)); }
  /// The local position that would put its pivot on a point of the world.
  Vec3 ToParentSpace(Vec3 position) const;
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 angles);
  Vec3 WorldScale() const;
  Affine LocalToWorld() const;
  void CopyPlacement(const Object& other);

  // For the engine's walks over the whole tree, which must not change it.

  const std::vector<std::unique_ptr<Object>>& OwnedChildren() const { return m_Children; }
  const std::vector<std::unique_ptr<Component>>& OwnedComponents() const { return m_Components; }
  Rect LocalRectIn(const Rect& parentRect) const;
  Affine LocalToParentIn(const Rect& parentRect) const;
  /// The first component of a type, or null. Use the pointer at once.
  template <class T>
  T* Peek() const {
    for (const auto& component : m_Components) {
      if (T* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }

  /// The fields that templates set and clips animate.
  void Describe(Schema& schema);

 private:
  friend class Component;
  friend class Scene;
  friend class Graveyard;
  friend Ref<Object> Instantiate(const Ref<Object>&, const Ref<Object>&);

  explicit Object(std::string objectName);

  Rect ParentRect() const;
  Vec2 AnchorPointIn(const Rect& parentRect) const;
  Object* DirectChild(std::string_view step) const;
  std::vector<Component*> ComponentsInSubtree(bool includeInactive) const;
  void CollectComponents(std::vector<Component*>& found, bool includeInactive) const;
  /// The first component in the order of `ComponentsInSubtree` that `matches`; null when there is none.
  Component* FirstInSubtree(bool includeInactive, bool (*matches)(const Component&)) const;
  [[noreturn]] void ThrowMissingComponent(const std::type_info& type) const;

  void RefreshActivation();
  void SpreadActivation(std::vector<Component*>& affected);
  class DyingPath;
  void MarkSubtreeDead(const DyingPath* parentPath = nullptr);
  std::unique_ptr<Object> Detach();
  void Release(Component& component);

  Object* m_Parent = nullptr;
  std::vector<std::unique_ptr<Object>> m_Children;
  std::vector<std::unique_ptr<Component>> m_Components;
  float m_Depth = 0;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = true;
  bool m_Dying = false;
};

/// A copy of a live object with its subtree and described fields; references into the subtree point into the copy.
/// It is as active as the original, and its creation steps run once it is whole.
Ref<Object> Instantiate(const Ref<Object>& original, const Ref<Object>& parent = nullptr);

/// The name of a class, without its namespace.
std::string TypeName(const std::type_info& type);
