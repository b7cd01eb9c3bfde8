// Copying a live subtree: first its shape, then its fields, so that references can point into the finished copy.

#include "engine/scene/schema.h"

Ref<Object> Instantiate(const Ref<Object>& original, const Ref<Object>& parent) {
  CopyMap copies;
  std::vector<std::pair<Component*, Component*>> components;

  // The copy grows outside the original, which may well be where it is meant to end up.
  const Ref<Object> root = Object::Create(original->name);
  root->SetActive(false);
  std::vector<std::pair<Object*, Object*>> pending{{&*original, &*root}};
  while (!pending.empty()) {
    const auto [from, to] = pending.back();
    pending.pop_back();
    copies.Add(from, to);
    to->CopyPlacement(*from);
    for (const auto& component : from->OwnedComponents()) {
      Component& copy = to->Add(component->m_Factory);
      copy.m_Enabled = component->m_Enabled;
      copies.Add(component.get(), &copy);
      components.emplace_back(component.get(), &copy);
    }
    for (const auto& child : from->OwnedChildren()) {
      const Ref<Object> copy = Object::Create(child->name, to);
      copy->SetActive(child->ActiveSelf());
      pending.emplace_back(child.get(), &*copy);
    }
  }

  copies.Sort();
  Schema fieldsFrom(Schema::Use::Copying), fieldsTo(Schema::Use::Copying);
  for (const auto& [from, to] : components) fieldsTo.Refill(*to).CopyFrom(fieldsFrom.Refill(*from), copies);
  root->SetParent(parent);
  root->SetActive(original->ActiveSelf());
  return root;
}
