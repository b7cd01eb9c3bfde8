/*
 * Finds objects in the live scene by the end of their path. The search walks the tree backwards
 * from what is drawn last and tests each candidate by climbing its parents.
 */
#include "driver/finder.h"

#include <fmt/core.h>

#include <span>

#include "engine/base/parse.h"
#include "engine/scene/scene.h"

namespace {

using Steps = std::span<const std::string_view>;

void CollectActive(Object& object, std::vector<Ref<Object>>& found) {
  // An inactive object hides its whole subtree, active children included.
  if (!object.ActiveSelf()) return;
  found.emplace_back(&object);
  for (const auto& child : object.OwnedChildren()) CollectActive(*child, found);
}

// Compares from the last step upwards, so "Panel/Close" matches at any depth. `steps` must not be
// empty, which `FindShown` sees to.
bool EndsIn(const Object& object, Steps steps) {
  const std::string_view step = steps.back();
  if (step.starts_with('#') ? step != fmt::format("#{}", object.SiblingIndex()) : step != object.name) return false;
  const Ref<Object> parent = object.Parent();
  return steps.size() == 1 || (parent && EndsIn(*parent, steps.first(steps.size() - 1)));
}

Object* LastMatchBelow(const Object& object, Steps steps) {
  const auto& children = object.OwnedChildren();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (!(*child)->ActiveSelf()) continue;
    // Descendants are drawn after their parent, so they are tried first. With children A and B,
    // the order is B's descendants, B, A's descendants, A.
    if (Object* found = LastMatchBelow(**child, steps)) return found;
    if (EndsIn(**child, steps)) return child->get();
  }
  return nullptr;
}

}  // namespace

std::vector<Ref<Object>> ActiveObjectsIn(const Ref<Object>& top) {
  std::vector<Ref<Object>> found;
  CollectActive(*top, found);
  return found;
}

Ref<Object> FindShown(std::string_view path) {
  const std::vector<std::string_view> steps = SplitList(path, '/');
  return steps.empty() ? nullptr : LastMatchBelow(Scene::Get().Root(), steps);
}

Ref<Object> Shown(std::string_view path) {
  const Ref<Object> found = FindShown(path);
  if (!found) throw std::runtime_error(fmt::format("no active object \"{}\"", path));
  return found;
}

Rect ScreenRectOf(const Object& object) { return Scene::Get().WorldToScreen().Bounds(object.WorldRect()); }
