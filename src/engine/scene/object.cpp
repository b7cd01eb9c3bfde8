/*
 * Keeps the tree of objects: who owns whom, which objects are active, and how they die. Ownership
 * runs down through `m_Children` and `m_Components`, while `m_Parent` points back up without
 * owning, so a move must change both sides. A change of activity or parent first updates the flags
 * of the subtree, then lets its components follow. Destruction runs the components' steps, then
 * marks the subtree dead, and last hands it to the scene.
 */
#include "engine/scene/object.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <charconv>
#include <optional>
#include <stdexcept>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace {

// `wanted` must be in `owners`, as the search result is used unchecked. The erasure closes the
// gap, so the others keep their order.
template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& owners, const T* wanted) {
  const auto place = std::ranges::find(owners, wanted, &std::unique_ptr<T>::get);
  std::unique_ptr<T> taken = std::move(*place);
  owners.erase(place);
  return taken;
}

}  // namespace

Object::Object(std::string objectName) : name(std::move(objectName)) {}
Object::~Object() = default;

Ref<Object> Object::Create(std::string name, const Ref<Object>& parent) {
  Object& holder = parent == Ref<Object>() ? Scene::Get().Root() : *parent;
  Object& created = *holder.m_Children.emplace_back(new Object(std::move(name)));
  created.m_Parent = &holder;
  created.m_ActiveInHierarchy = holder.m_ActiveInHierarchy;
  return &created;
}

std::string Object::Path() const {
  // The walk ends below the root, whose name is left out. For "HUD/Bar/Fill" the length is 4, then
  // 3 + 1 and 3 + 1 for the names above with their slashes: 12.
  std::vector<const Object*> chain{this};
  size_t length = name.size();
  for (const Object* above = m_Parent; above && above->m_Parent; above = above->m_Parent) {
    chain.push_back(above);
    length += above->name.size() + 1;
  }
  std::string path;
  path.reserve(length);
  for (auto object = chain.rbegin(); object != chain.rend(); ++object) {
    if (object != chain.rbegin()) path += '/';
    path += (*object)->name;
  }
  return path;
}

void Object::Destroy() {
  // `m_Dying` turns away a second call made by one of the steps below, while the object still
  // counts as alive.
  if (!Alive() || std::exchange(m_Dying, true)) return;
  for (Component* component : ComponentsInSubtree(true)) component->RunDestructionSteps();
  if (!Alive()) return;  // One of those steps destroyed an ancestor.
  // This comes before `Detach`, which clears `m_Parent`: the paths kept for handles are read by
  // climbing it.
  MarkSubtreeDead();
  Scene::Get().Bury(Detach());
}

void Object::DestroyChildren() {
  for (const Ref<Object>& child : Children()) ::Destroy(child);
}

/// The path of an object in a subtree that dies, made from its parent's, and only once something asks for it.
class Object::DyingPath {
 public:
  DyingPath(const Object& object, const DyingPath* parent) : m_Object(object), m_Parent(parent) {}

  const std::string& operator()() const {
    if (m_Path) return *m_Path;
    const Object* above = m_Object.m_Parent;
    // The top of the dying subtree climbs the tree for its path, and those below extend it: with
    // "HUD/Bar" dying, its child adds "/Fill". The root's name is no part of a path, so its
    // children make their own.
    m_Path = m_Parent && above->m_Parent ? (*m_Parent)() + "/" + m_Object.name : m_Object.Path();
    return *m_Path;
  }

 private:
  const Object& m_Object;
  const DyingPath* m_Parent;
  mutable std::optional<std::string> m_Path;
};

void Object::MarkSubtreeDead(const DyingPath* parentPath) {
  // Each object that a handle outlives keeps its path, and a subtree's paths share their beginnings.
  const DyingPath path(*this, parentPath);
  m_ActiveInHierarchy = false;
  MarkDead(path);
  for (const auto& component : m_Components) {
    component->m_Dying = true;
    component->MarkDead(path);
  }
  for (const auto& child : m_Children) child->MarkSubtreeDead(&path);
}

std::unique_ptr<Object> Object::Detach() { return TakeOut(std::exchange(m_Parent, nullptr)->m_Children, this); }

void Object::SetActive(bool active) {
  if (active == m_ActiveSelf) return;
  m_ActiveSelf = active;
  RefreshActivation();
}

// The whole subtree changes state before any step runs, so that no step sees it half done.
void Object::RefreshActivation() {
  if (!Alive()) return;
  std::vector<Component*> affected;
  SpreadActivation(affected);
  for (Component* component : affected) component->FollowActivation();
}

// Stops where the effective state stays the same, since everything below hangs on it. A child
// switched off by itself stays inactive when its parent is switched on, so its subtree is not
// entered.
void Object::SpreadActivation(std::vector<Component*>& affected) {
  const bool active = m_ActiveSelf && m_Parent->m_ActiveInHierarchy;
  if (active == m_ActiveInHierarchy) return;
  m_ActiveInHierarchy = active;
  for (const auto& component : m_Components) affected.push_back(component.get());
  for (const auto& child : m_Children) child->SpreadActivation(affected);
}

Ref<Object> Object::Parent() const { return m_Parent == &Scene::Get().Root() ? nullptr : m_Parent; }

void Object::SetParent(const Ref<Object>& parent, bool keepWorldPlacement) {
  if (!Alive()) ThrowDeadHandle(life().get());
  Object& holder = parent == Ref<Object>() ? Scene::Get().Root() : *parent;
  // Checked before anything moves: a subtree hung below itself would own itself and be cut off
  // from the scene.
  if (holder.IsInside(*this)) throw std::logic_error(fmt::format("\"{}\" cannot go inside itself", Path()));

  const Vec3 position = Position(), angles = EulerAngles(), scale = WorldScale();
  const Vec2 size = Size();
  auto self = Detach();
  holder.m_Children.push_back(std::move(self));
  m_Parent = &holder;
  if (keepWorldPlacement) {
    SetSize(size);
    SetPosition(position);
    SetEulerAngles(angles);
    // A world scale of 2 under a holder of world scale 4 needs a local scale of 0.5. Under a
    // degenerate holder the local scale stays as it was.
    if (!holder.LocalToWorld().Degenerate()) localScale = Vec3{Vec2{scale} / Vec2{holder.WorldScale()}, localScale.z};
  }
  RefreshActivation();
}

Object* Object::DirectChild(std::string_view step) const {
  if (step == "..") return m_Parent;
  if (step.starts_with('#')) {
    size_t index = m_Children.size();
    // Text that is no number leaves `index` at the child count, which the next line takes as not
    // found.
    std::from_chars(step.begin() + 1, step.end(), index);
    return index < m_Children.size() ? m_Children[index].get() : nullptr;
  }
  const auto found = std::ranges::find_if(m_Children, [step](const auto& child) { return child->name == step; });
  return found == m_Children.end() ? nullptr : found->get();
}

Ref<Object> Object::Find(std::string_view path) const {
  auto* current = const_cast<Object*>(this);
  while (current && !path.empty()) {
    const std::string_view step = path.substr(0, path.find('/'));
    if (step != ".") current = current->DirectChild(step);
    // Drops the step and its slash: "a/b" becomes "b", and then the cap at the remaining length
    // makes it empty.
    path.remove_prefix(std::min(step.size() + 1, path.size()));
  }
  return current;
}

Ref<Object> Object::Child(std::string_view path) const {
  if (!Alive()) ThrowDeadHandle(life().get());
  if (Ref<Object> found = Find(path)) return found;
  throw std::out_of_range(fmt::format("\"{}\" has no child \"{}\"", Path(), path));
}

Ref<Object> Object::ChildAt(int index) const {
  if (index < 0 || index >= ChildCount()) {
    throw std::out_of_range(fmt::format("\"{}\" has no child number {}", Path(), index));
  }
  return m_Children[index].get();
}

std::vector<Ref<Object>> Object::Children() const {
  std::vector<Ref<Object>> children;
  children.reserve(m_Children.size());
  for (const auto& child : m_Children) children.emplace_back(child.get());
  return children;
}

int Object::SiblingIndex() const {
  if (!m_Parent) return 0;
  const auto& siblings = m_Parent->m_Children;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
  if (!m_Parent) return;
  auto& siblings = m_Parent->m_Children;
  auto self = TakeOut(siblings, this);
  // The object is already out, so the child count is one less, and the highest index allowed puts
  // it at the end: the first of three, sent to 2, lands behind the two left.
  siblings.insert(siblings.begin() + std::clamp(index, 0, m_Parent->ChildCount()), std::move(self));
}

void Object::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

bool Object::IsInside(const Object& ancestor) const {
  return this == &ancestor || (m_Parent && m_Parent->IsInside(ancestor));
}

Component& Object::Add(ComponentFactory factory) {
  if (!Alive()) ThrowDeadHandle(life().get());
  Component& added = *m_Components.emplace_back(factory());
  // These fields are set before `FollowActivation`, since the creation step it may run can ask for
  // its object.
  added.m_Object = this;
  added.m_Factory = factory;
  added.FollowActivation();
  return added;
}

void Object::Release(Component& component) { Scene::Get().Bury(TakeOut(m_Components, &component)); }

std::vector<Component*> Object::ComponentsInSubtree(bool includeInactive) const {
  std::vector<Component*> found;
  CollectComponents(found, includeInactive);
  return found;
}

void Object::CollectComponents(std::vector<Component*>& found, bool includeInactive) const {
  for (const auto& component : m_Components) found.push_back(component.get());
  for (const auto& child : m_Children) {
    // Tests each child's own flag and not the effective one, so that a search begun under an
    // inactive ancestor still finds what is switched on. The starting object itself is not tested.
    if (includeInactive || child->m_ActiveSelf) child->CollectComponents(found, includeInactive);
  }
}

Component* Object::FirstInSubtree(bool includeInactive, bool (*matches)(const Component&)) const {
  for (const auto& component : m_Components) {
    if (matches(*component)) return component.get();
  }
  for (const auto& child : m_Children) {
    if (!includeInactive && !child->m_ActiveSelf) continue;
    if (Component* found = child->FirstInSubtree(includeInactive, matches)) return found;
  }
  return nullptr;
}

void Object::ThrowMissingComponent(const std::type_info& type) const {
  throw std::out_of_range(fmt::format("\"{}\" has no {}", Path(), TypeName(type)));
}

std::string TypeName(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), free);
  const std::string qualified = name ? name.get() : type.name();
  // Without a colon `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole name.
  return qualified.substr(qualified.rfind(':') + 1);
}
