// Copying a live subtree: first its shape, then its fields, so that references can point into the finished copy.

#include <optional>
#include <unordered_map>

#include "engine/scene/schema.h"

/// Where each field of one class of component lies within it, and how it is copied: found once, from the first pair
/// of that class that is copied, so that later copies need not describe both components anew, by name.
///
/// That is sound while `Describe` names the same fields of every component of the class, each lying inside the
/// component, at the same distance from its start in all of them. The first pair checks what it can of that: the
/// original and its new copy must name as many fields, with the same ways of copying them, each inside its own
/// component and at the same distance from it. A class that fails is described anew for every copy, as before.
class CopyPlan {
 public:
  /// The plan of the class of `original`, made from it and `copy` the first time.
  static const CopyPlan& Of(Component& original, Component& copy) {
    // Only the main thread builds the scene, so the plans need no lock.
    static std::unordered_map<ComponentFactory, CopyPlan> plans;
    const auto [found, isNew] = plans.try_emplace(original.m_Factory);
    if (isNew) found->second = Make(original, copy);
    return found->second;
  }

  bool Sound() const { return m_Sound; }

  /// Gives every field of `copy` the value it has in `original`. Only for a sound plan of their class.
  void Copy(const Component& original, Component& copy, const CopyMap& copies) const {
    const char* from = reinterpret_cast<const char*>(&original);
    char* to = reinterpret_cast<char*>(&copy);
    for (const Step& step : m_Steps) step.copy(to + step.offset, from + step.offset, copies);
  }

 private:
  struct Step {
    ptrdiff_t offset;
    decltype(Schema::CopiedField::copy) copy;
  };

  static CopyPlan Make(Component& original, Component& copy) {
    const Schema fieldsFrom = Schema::Of(original, Schema::Use::Copying);
    const Schema fieldsTo = Schema::Of(copy, Schema::Use::Copying);
    const auto& from = fieldsFrom.m_Copies;
    const auto& to = fieldsTo.m_Copies;
    CopyPlan plan;
    if (from.size() != to.size()) return plan;
    for (size_t i = 0; i < from.size(); ++i) {
      const std::optional<ptrdiff_t> offset = OffsetInside(original, from[i].address);
      if (!offset || offset != OffsetInside(copy, to[i].address) || from[i].copy != to[i].copy) return plan;
      plan.m_Steps.push_back({*offset, from[i].copy});
    }
    plan.m_Sound = true;
    return plan;
  }

  /// How far `field` lies from the `Component` part of `component`, if it lies inside the whole object. That part
  /// is not where the object begins when `Component` is not its first base, so the distance may be negative.
  static std::optional<ptrdiff_t> OffsetInside(const Component& component, const void* field) {
    const char* whole = static_cast<const char*>(dynamic_cast<const void*>(&component));
    const char* at = static_cast<const char*>(field);
    if (at < whole || at >= whole + component.m_Size) return std::nullopt;
    return at - reinterpret_cast<const char*>(&component);
  }

  std::vector<Step> m_Steps;
  bool m_Sound = false;
};

namespace {

/// How many objects and components a subtree holds. A copy takes the memory of each of its lists at once, as growing
/// them step by step made a good share of its allocations.
struct Census {
  size_t objects = 0;
  size_t components = 0;

  void Count(const Object& object) {
    ++objects;
    components += object.OwnedComponents().size();
    for (const auto& child : object.OwnedChildren()) Count(*child);
  }
};

}  // namespace

Ref<Object> Instantiate(const Ref<Object>& original, const Ref<Object>& parent) {
  Census census;
  census.Count(*original);
  CopyMap copies;
  copies.Reserve(census.objects + census.components);
  std::vector<std::pair<Component*, Component*>> components;
  components.reserve(census.components);

  // The copy grows outside the original, which may well be where it is meant to end up.
  const Ref<Object> root = Object::Create(original->name);
  root->SetActive(false);
  std::vector<std::pair<Object*, Object*>> pending;
  pending.reserve(census.objects);
  pending.emplace_back(&*original, &*root);
  while (!pending.empty()) {
    const auto [from, to] = pending.back();
    pending.pop_back();
    copies.Add(from, to);
    to->CopyPlacement(*from);
    to->m_Components.reserve(from->m_Components.size());
    for (const auto& component : from->OwnedComponents()) {
      Component& copy = to->Add(component->m_Factory);
      copy.m_Enabled = component->m_Enabled;
      copies.Add(component.get(), &copy);
      components.emplace_back(component.get(), &copy);
    }
    to->m_Children.reserve(from->m_Children.size());
    for (const auto& child : from->OwnedChildren()) {
      const Ref<Object> copy = Object::Create(child->name, to);
      copy->SetActive(child->ActiveSelf());
      pending.emplace_back(child.get(), &*copy);
    }
  }

  copies.Sort();
  for (const auto& [from, to] : components) {
    if (const CopyPlan& plan = CopyPlan::Of(*from, *to); plan.Sound()) {
      plan.Copy(*from, *to, copies);
    } else {
      Schema::Of(*to, Schema::Use::Copying).CopyFrom(Schema::Of(*from, Schema::Use::Copying), copies);
    }
  }
  root->SetParent(parent);
  root->SetActive(original->ActiveSelf());
  return root;
}
