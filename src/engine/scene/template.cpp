/*
 * Builds a tree of objects from a template's elements, then places it. `Builder` works in passes
 * under an inactive root: it creates the objects and components, sets the component fields, then
 * reads nested elements and checks each component. `PlaceTemplate` sets the parent and activates
 * last, so creation steps see a finished tree. Failures on an attribute are rethrown as
 * `ContentError` with its place in the source.
 */
#include "engine/scene/template.h"

#include <fmt/core.h>

#include <map>

#include "engine/animation/clip.h"
#include "engine/scene/scene.h"

namespace {

// Fractions of the parent's rectangle, with y counted from the bottom. Where min and max are equal
// the side keeps its own size; where they differ it stretches with the parent.
struct Anchors {
  Vec2 min;
  Vec2 max;
};

const Anchors& AnchorPreset(const std::string& name) {
  static const std::map<std::string, Anchors> presets{
      {"center", {{.5, .5}, {.5, .5}}}, {"left", {{0, .5}, {0, .5}}},      {"right", {{1, .5}, {1, .5}}},
      {"top", {{.5, 1}, {.5, 1}}},      {"bottom", {{.5, 0}, {.5, 0}}},    {"topLeft", {{0, 1}, {0, 1}}},
      {"topRight", {{1, 1}, {1, 1}}},   {"bottomLeft", {{0, 0}, {0, 0}}},  {"bottomRight", {{1, 0}, {1, 0}}},
      {"fill", {{0, 0}, {1, 1}}},       {"fillWidth", {{0, .5}, {1, .5}}}, {"fillHeight", {{.5, 0}, {.5, 1}}},
      {"fillTop", {{0, 1}, {1, 1}}},    {"fillBottom", {{0, 0}, {1, 0}}},  {"fillLeft", {{0, 0}, {0, 1}}},
      {"fillRight", {{1, 0}, {1, 1}}}};
  const auto found = presets.find(name);
  if (found == presets.end()) throw std::invalid_argument("unknown anchor \"" + name + "\"");
  return found->second;
}

/// Runs a step, and blames any failure on an attribute.
template <class Step>
void ForAttribute(const Element::Attribute& attribute, Step step) {
  try {
    step();
  } catch (const std::exception& error) {
    // Puts the attribute's name before the message, as in: anchor: unknown anchor "middle".
    throw ContentError(attribute.where, fmt::format("{}: {}", attribute.name, error.what()));
  }
}

/// Builds one inactive instance of a template.
class Builder {
 public:
  // Keeps a reference, so the lookup must outlive the builder. Use a new builder for each build,
  // since `m_Components` is never emptied.
  explicit Builder(const SpriteLookup& sprites) : m_Sprites(sprites) {}

  Ref<Object> Build(const Element& element) {
    const Ref<Object> root = Object::Create(element.Value("name"));
    // Must come before `Fill`: under an active root, components would run creation steps before
    // their fields are set.
    root->SetActive(false);
    try {
      Fill(*root, element);
      // Fields may name any object of the template, and nested elements any field.
      for (const auto& [component, source] : m_Components) SetFields(*component, *source);
      for (const auto& [component, source] : m_Components) Finish(*component, *source);
    } catch (...) {
      // Removes the half-built tree, then passes the same error on.
      root->Destroy();
      throw;
    }
    return root;
  }

  // Read apart from the build, which leaves the root inactive whatever its attribute says.
  static bool StartsActive(const Element& element) {
    bool active = true;
    if (const auto* attribute = element.Find("active")) {
      ForAttribute(*attribute, [&] { active = ParseBool(attribute->value); });
    }
    return active;
  }

 private:
  void Fill(Object& object, const Element& element) {
    Place(object, element);
    for (const Element& child : element.children) {
      if (child.tag == "Object") {
        const Ref<Object> created = Object::Create(child.Value("name"), &object);
        // Can be set at once, even to true, because the inactive root above still holds the
        // creation steps back.
        created->SetActive(StartsActive(child));
        Fill(*created, child);
      } else if (const ComponentFactory factory = ComponentRegistry::Find(child.tag)) {
        // Only noted for now, since a field may name an object further on in the template. The
        // pointers lead into the element tree, which must stay unchanged until the build ends.
        m_Components.emplace_back(&object.Add(factory), &child);
      } else {
        throw ContentError(child.where, "unknown component <" + child.tag + ">");
      }
    }
  }

  void Place(Object& object, const Element& element) const {
    // Handled before the other attributes, wherever it is written, because it scales `sizeDelta`,
    // and a size given by the template must win.
    if (const auto* anchor = element.Find("anchor")) {
      ForAttribute(*anchor, [&] {
        const Anchors& preset = AnchorPreset(anchor->value);
        object.anchorMin = preset.min;
        object.anchorMax = preset.max;
        // For "fillWidth" the anchors span (1, 0), so the factor is (0, 1): a size of 100 by 40
        // becomes 0 by 40.
        object.sizeDelta *= 1.0f - (preset.max - preset.min);  // A stretched side fits exactly unless told otherwise.
      });
    }
    for (const auto& attribute : element.attributes) {
      if (attribute.name == "name" || attribute.name == "active" || attribute.name == "anchor") continue;
      SetField(object, object, element, attribute);
    }
  }

  void SetFields(Component& component, const Element& element) const {
    for (const auto& attribute : element.attributes) {
      // Goes through `SetEnabled` instead of being sought as a field.
      if (attribute.name == "enabled") {
        ForAttribute(attribute, [&] { component.SetEnabled(ParseBool(attribute.value)); });
      } else {
        SetField(component, *component.object(), element, attribute);
      }
    }
  }

  static void Finish(Component& component, const Element& element) {
    for (const Element& nested : element.children) component.ReadNested(nested);
    // The made-up attribute carries the element's tag and place, so a failed check is reported
    // like a failed attribute, under the tag.
    ForAttribute({element.tag, "", element.where}, [&] { component.CheckFields(); });
  }

  /// Most elements set only a few fields, so each is sought alone rather than in a list of all.
  template <class Described>
  void SetField(Described& target, Object& object, const Element& element, const Element::Attribute& attribute) const {
    // An unknown name comes back as an entry without a reader.
    const Schema::Entry field = Schema::Seek(target, attribute.name);
    if (!field.read)
      throw ContentError(attribute.where, fmt::format("<{}> has no field \"{}\"", element.tag, attribute.name));
    // Paths in the text start from `object`, which for a component is the object that holds it.
    ForAttribute(attribute, [&] { field.read(field.address, attribute.value, {object, m_Sprites}); });
  }

  const SpriteLookup& m_Sprites;
  std::vector<std::pair<Component*, const Element*>> m_Components;
};

}  // namespace

Ref<Object> InstantiateTemplate(const Element& root, const SpriteLookup& sprites, const Ref<Object>& parent) {
  return PlaceTemplate(BuildTemplate(root, sprites), parent);
}

BuiltTemplate BuildTemplate(const Element& root, const SpriteLookup& sprites) {
  // Read before anything is built, so a bad value throws while there is no object to clean up.
  const bool active = Builder::StartsActive(root);
  return {Builder(sprites).Build(root), active};
}

BuiltTemplate BuildTemplate(const Element& root, const SpriteLookup& sprites, ClipLibrary& clips) {
  // Only while it is built: what its creation steps build in turn is another template.
  const ClipLibrary::Use use(&clips);
  return BuildTemplate(root, sprites);
}

Ref<Object> PlaceTemplate(const BuiltTemplate& built, const Ref<Object>& parent) {
  // The parent comes first, so that creation steps already find the object in its final place.
  built.instance->SetParent(parent);
  built.instance->SetActive(built.active);
  // This is the built instance itself, not a copy, so placing it again would only move it.
  return built.instance;
}

void CheckTemplate(const Element& root, const SpriteLookup& sprites) {
  // Called only for the error it throws on a bad "active" value, which `Build` does not read for
  // the root.
  Builder::StartsActive(root);
  Builder(sprites).Build(root)->Destroy();
}

bool IsObjectAttribute(std::string_view name) {
  // Every object has the same field names, so the root can stand for all. Only names are looked up
  // here; the three compared below are handled by `Builder` and are not sought as fields.
  static const Schema placement = Schema::Of(Scene::Get().Root());
  return name == "name" || name == "active" || name == "anchor" || placement.FindField(name);
}
