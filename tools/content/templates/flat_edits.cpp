/*
 * Edits a template's element tree in place. The lookups hand out pointers and references into a
 * parent's `children` vector, and the editing functions turn these into positions to move, erase
 * or overwrite. Adding, erasing or rotating children therefore invalidates what an earlier lookup
 * on that parent returned, so look up again after such an edit. Errors carry the `where` of the
 * element or attribute that asked for the edit.
 */
#include "templates/flat_edits.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/base/parse.h"

namespace {

Element* FindComponent(Element& object, std::string_view className) {
  const auto found = std::ranges::find(object.children, className, &Element::tag);
  return found == object.children.end() ? nullptr : &*found;
}

Element& RequireComponent(Element& object, std::string_view className, const std::string& where) {
  if (Element* component = FindComponent(object, className)) return *component;
  throw ContentError(where, fmt::format("\"{}\" has no <{}>", object.Value("name"), className));
}

Element& RequireChild(Element& object, std::string_view name, const std::string& where) {
  if (Element* child = FindChild(object, name)) return *child;
  throw ContentError(where, fmt::format("\"{}\" has no child \"{}\"", object.Value("name"), name));
}

// The distance from the vector's start gives the iterator, so `child` must be an element of this
// very vector, not a copy or a deeper descendant.
auto PlaceOf(Element& parent, const Element& child) {
  return parent.children.begin() + (&child - parent.children.data());
}

/// Whether its anchors stretch it in width and in height.
std::pair<bool, bool> Stretch(const Element& object) {
  // Explicit anchors outrank the named one. A side stretches when its two anchors differ: min (0,
  // 0.5) with max (1, 0.5) stretches the width only.
  if (object.Find("anchorMin") || object.Find("anchorMax")) {
    try {
      const Vec4 span = ParseVector(object.Value("anchorMax", "0.5")) - ParseVector(object.Value("anchorMin", "0.5"));
      return {span.x != 0, span.y != 0};
    } catch (const std::invalid_argument& error) {
      throw ContentError(object.where, error.what());
    }
  }
  const std::string anchor = object.Value("anchor");
  return {anchor == "fill" || anchor == "fillWidth" || anchor == "fillTop" || anchor == "fillBottom",
          anchor == "fill" || anchor == "fillHeight" || anchor == "fillLeft" || anchor == "fillRight"};
}

// A stretched side gets no size, as its anchors settle it. With a 64 by 32 sprite, an object
// anchored "fillWidth" gains only height 32.
void GiveSize(Element& object, Vec2 size) {
  if (object.Find("size")) return;
  const auto [wide, high] = Stretch(object);
  if (!wide && !object.Find("width")) SetAttribute(object, {"width", fmt::format("{}", size.x), object.where});
  if (!high && !object.Find("height")) SetAttribute(object, {"height", fmt::format("{}", size.y), object.where});
}

}  // namespace

void SetAttribute(Element& element, Element::Attribute attribute) {
  // `attribute` is taken by value, so its name stays valid here even if it was copied from the
  // attribute being erased.
  RemoveAttribute(element, attribute.name);
  element.attributes.push_back(std::move(attribute));
}

void RemoveAttribute(Element& element, std::string_view name) {
  std::erase_if(element.attributes, [&](const auto& attribute) { return attribute.name == name; });
}

// Call this while `object` still holds only inherited values. Once the attributes of `source` are
// merged in, its own sizes could no longer be told from inherited ones.
void DropOverruledPlacement(Element& object, const Element& source) {
  const auto* anchor = source.Find("anchor");
  if (!anchor) return;
  for (const char* name : {"anchorMin", "anchorMax"}) RemoveAttribute(object, name);
  // Sizes go only when the anchor changes to "fill". An object that was already filled keeps them.
  if (anchor->value != "fill" || object.Value("anchor") == "fill") return;
  for (const char* name : {"size", "width", "height"}) RemoveAttribute(object, name);
}

Element* FindChild(Element& object, std::string_view name) {
  int index = 0;
  for (Element& child : object.children) {
    if (child.tag != "Object") continue;
    // Only <Object> children count towards the number, starting at 0: with a component first and
    // two objects after it, "#1" is the second object.
    if (name.starts_with('#') ? name.substr(1) == std::to_string(index++) : child.Value("name") == name) return &child;
  }
  return nullptr;
}

Element& Descendant(Element& object, std::string_view path, const std::string& where) {
  Element* found = &object;
  for (const std::string_view step : SplitList(path, '/')) found = &RequireChild(*found, step, where);
  return *found;
}

void MoveBefore(Element& parent, Element& child, const Element::Attribute& sibling) {
  const auto from = PlaceOf(parent, child);
  const auto to = PlaceOf(parent, RequireChild(parent, sibling.value, sibling.where));
  // Both rotations keep the order of the other children. With A B C D, moving D before B gives A D
  // B C, and moving A before D gives B C A D.
  if (to < from) std::rotate(to, from, from + 1);
  if (to > from) std::rotate(from, from + 1, to);
}

void RemovePart(Element& object, const Element& remove) {
  const std::string path = remove.Value("name");
  if (const auto* className = remove.Find("component")) {
    Element& holder = Descendant(object, path, remove.where);
    holder.children.erase(PlaceOf(holder, RequireComponent(holder, className->value, remove.where)));
    return;
  }
  // Without a slash, `rfind` gives npos and adding 1 wraps to 0, so the whole path is the name.
  const size_t nameStart = path.rfind('/') + 1;
  Element& parent = Descendant(object, path.substr(0, nameStart), remove.where);
  parent.children.erase(PlaceOf(parent, RequireChild(parent, path.substr(nameStart), remove.where)));
}

std::string MainComponent(const Element& object, const Element& fields) {
  // `fields` must have at least one attribute, and only the first decides the class.
  const Element::Attribute& field = fields.attributes.front();
  for (const Element& child : object.children) {
    const ComponentFactory factory = ComponentRegistry::Find(child.tag);
    // The schema is read from an instance, so a component is made just for this question. Tags
    // without a factory, which are no components, are passed over.
    if (factory && Schema::Of(*factory()).FindField(field.name)) return child.tag;
  }
  throw ContentError(field.where, fmt::format("\"{}\" is no attribute, parameter or field of this object", field.name));
}

void MergeComponent(Element& object, const Element& component) {
  const auto* replaced = component.Find("replaces");
  Element* target =
      replaced ? &RequireComponent(object, replaced->value, replaced->where) : FindComponent(object, component.tag);
  // `emplace_back` may move the children, so `component` must not be one of them.
  if (!target) target = &object.children.emplace_back();
  // A replaced component keeps its place among the children and any attributes that the new one
  // does not set.
  target->tag = component.tag;
  target->where = component.where;
  for (const auto& attribute : component.attributes) {
    if (&attribute != replaced) SetAttribute(*target, attribute);
  }
}

void MergeNested(Element& object, std::string_view componentClass, Element nested) {
  auto& siblings = RequireComponent(object, componentClass, nested.where).children;
  // An element without a name never matches, so it is appended even if its twin is already there.
  const auto same = std::ranges::find_if(siblings, [&](const Element& old) {
    return old.tag == nested.tag && nested.Find("name") && old.Value("name") == nested.Value("name");
  });
  (same == siblings.end() ? siblings.emplace_back() : *same) = std::move(nested);
}

void GiveNativeSizes(Element& object, const SpriteLookup& sprites) {
  for (Element& child : object.children) {
    if (child.tag == "Object") {
      GiveNativeSizes(child, sprites);
    } else if (const SpriteRef sprite = child.Find("sprite") ? sprites(child.Value("sprite")) : nullptr) {
      // The size goes to the object that holds the component. When several components have
      // sprites, the first one found wins, because `GiveSize` leaves settled sides alone.
      GiveSize(object, sprite->size);
    }
  }
}
