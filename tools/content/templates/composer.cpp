/*
 * Composes scene templates: it fills in parameters, builds the base that a template extends, and
 * merges the template's own elements over the result. `Composer` holds the sources, styles and
 * global variables, which must be in place before `Compose` needs them. Each call to `Compose`
 * runs in a `Composition` of its own, with its own copy of the globals and its own depth. In there
 * `Build` calls itself for a base, and again through `BuildFor` for child objects and includes.
 */
#include "templates/composer.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/base/parse.h"
#include "engine/scene/template.h"
#include "templates/flat_edits.h"

namespace {

// The limit for nested templates, for chains of bases and for styles that use styles. It ends a
// circle with an error before the stack runs out.
constexpr int kDeepestExtension = 30;

std::string FolderOf(const std::string& key) { return std::filesystem::path(key).parent_path(); }
std::string NameOf(const std::string& key) { return std::filesystem::path(key).filename(); }

/// Turns "./ball", alone or in a list, into a key of the file's own folder.
void ResolveRelativeKeys(Element& element, const std::string& folder) {
  for (auto& attribute : element.attributes) {
    const auto pieces = SplitList(attribute.value, ',');
    const auto isRelative = [](std::string_view piece) { return piece.starts_with("./"); };
    if (std::ranges::none_of(pieces, isRelative)) continue;
    // In the folder "UI/Shop", "./ball,Common/star" becomes "UI/Shop/ball,Common/star". The result
    // is built apart because the pieces are views into the old value.
    std::string resolved;
    for (const std::string_view piece : pieces) {
      if (!resolved.empty()) resolved += ',';
      resolved += isRelative(piece) ? (std::filesystem::path(folder) / piece).lexically_normal().native() : piece;
    }
    attribute.value = resolved;
  }
  for (Element& child : element.children) ResolveRelativeKeys(child, folder);
}

// Only direct children count; a <Param> deeper down is not looked for.
std::set<std::string> OwnParams(const Element& source) {
  std::set<std::string> names;
  for (const Element& child : source.children) {
    if (child.tag == "Param") names.insert(child.Value("name"));
  }
  return names;
}

bool IsComponent(const Element& element) { return ComponentRegistry::Find(element.tag) != nullptr; }

/// Whether it stands for an object, where a component without a name belongs to the object around it.
bool MakesObject(const Element& element) {
  return element.tag == "Object" || (IsComponent(element) && (element.Find("name") || element.Find("extends")));
}

bool IsDirective(std::string_view attribute) {
  return attribute == "name" || attribute == "extends" || attribute == "replaces" || attribute == "before";
}

}  // namespace

/// The composing of one template, with everything that it extends and includes.
class Composition {
 public:
  Composition(const Composer& composer, const std::string& key) : m_Composer(composer), m_Globals(composer.m_Globals) {
    // Stays the folder of the template being composed, also while its bases and includes are
    // built.
    m_Globals["folder"] = FolderOf(key);
  }

  struct Built {
    Element object;
    /// Its parameters and those of its bases, with the values they got.
    Variables params;
  };

  // Works from the base outwards: the finished object of the base comes first, and this template's
  // root is applied on top. `given` holds the user's arguments, and `where` is the place that
  // asked for the template, for error messages.
  Built Build(const std::string& key, const Variables& given, const std::string& where) {
    const Element& source = Source(key, where);
    if (++m_Depth > kDeepestExtension) throw ContentError(where, "\"" + key + "\" includes itself");
    Built built{{"Object", {}, {}, source.where}, OwnValues(source, given)};
    std::set<std::string> baseParams;
    if (const auto* base = source.Find("extends")) {
      const std::string baseKey = BaseKey(source, given);
      baseParams = ParamsOf(baseKey, base->where);
      Built inherited = Build(baseKey, ArgumentsForBase(source, built.params, given, baseParams), base->where);
      built.object = std::move(inherited.object);
      // `merge` keeps what is there, so the template's own parameter wins over one of the same
      // name in a base.
      built.params.merge(inherited.params);
    }
    // Expanded before styling, so a style's name may come from a parameter. The parameters of the
    // bases are in scope by now as well.
    Element root = Styled(Expand(source, Scope(built.params)));
    // These were arguments for the base and have been used; left in, they would be set on the
    // object or its component.
    std::erase_if(root.attributes, [&](const auto& attribute) { return baseParams.contains(attribute.name); });
    // The object built so far bears the name of the base. This one takes the last part of its own
    // key, so "UI/Shop/Panel" is called "Panel".
    SetAttribute(built.object, {"name", NameOf(key), source.where});
    ApplyToObject(built.object, root);
    // The depth counts templates inside one another, not templates side by side.
    --m_Depth;
    return built;
  }

 private:
  const Element& Source(const std::string& key, const std::string& where) const {
    const auto found = m_Composer.m_Sources.find(key);
    if (found == m_Composer.m_Sources.end()) throw ContentError(where, "unknown template \"" + key + "\"");
    return found->second;
  }

  Variables Scope(Variables params) const {
    // `insert` does not overwrite, so a parameter hides a global of the same name.
    params.insert(m_Globals.begin(), m_Globals.end());
    return params;
  }

  /// A template may leave the choice of its base to a parameter.
  std::string BaseKey(const Element& source, const Variables& given) const {
    const std::string key = source.Value("extends");
    // The parameters are worked out only when the key mentions one.
    return key.find("${") == key.npos ? key : Substitute(key, Scope(OwnValues(source, given)), source.where);
  }

  // Collects the names of the template's own parameters and of those down its chain of bases.
  // `Build` calls this before it goes into the base, so a circle of bases would be met here first;
  // hence a depth of its own.
  std::set<std::string> ParamsOf(const std::string& key, const std::string& where, int depth = 0) const {
    if (depth > kDeepestExtension) throw ContentError(where, "\"" + key + "\" extends itself");
    const Element& source = Source(key, where);
    std::set<std::string> names = OwnParams(source);
    if (const auto* base = source.Find("extends")) names.merge(ParamsOf(BaseKey(source, {}), base->where, depth + 1));
    return names;
  }

  Variables OwnValues(const Element& source, const Variables& given) const {
    const std::set<std::string> names = OwnParams(source);
    Variables scope = m_Globals;
    for (const std::string& name : names) {
      // Takes out a global of the same name, so that only a given value can stand there when
      // `DeclareParams` runs.
      scope.erase(name);
      if (given.contains(name)) scope[name] = given.at(name);
    }
    DeclareParams(source, scope);
    // The globals were needed only to work out the values; the result holds the declared
    // parameters alone.
    std::erase_if(scope, [&](const auto& variable) { return !names.contains(variable.first); });
    return scope;
  }

  /// What a template's user gives beats what the template gives its base, unless it declares that parameter itself.
  Variables ArgumentsForBase(const Element& source, const Variables& own, const Variables& given,
                             const std::set<std::string>& baseParams) const {
    Variables arguments;
    for (const std::string& name : baseParams) {
      // Say the base has a parameter "color", the template writes color="blue" for it and the user
      // gives "red". The base gets "red", but if the template declares "color" itself, it gets
      // "blue". With no such attribute, a declared parameter passes its own value on, and a name
      // found nowhere is left out.
      if (given.contains(name) && !own.contains(name)) {
        arguments[name] = given.at(name);
      } else if (const auto* attribute = source.Find(name)) {
        // Worked out with the template's own parameters and the globals; those of the base have no
        // values yet.
        arguments[name] = Substitute(attribute->value, Scope(own), attribute->where);
      } else if (own.contains(name)) {
        arguments[name] = own.at(name);
      }
    }
    return arguments;
  }

  /// Builds the template that `user` names, taking the arguments out of its attributes.
  Element BuildFor(Element& user, const std::string& key) {
    Variables arguments;
    for (const std::string& name : ParamsOf(key, user.where)) {
      // The value is copied before the attribute is removed. What stays on `user` is no argument:
      // `ApplyChildObject` applies it to the object, and `Include` refuses it.
      if (const auto* attribute = user.Find(name)) arguments[name] = attribute->value;
      RemoveAttribute(user, name);
    }
    return Build(key, arguments, user.where).object;
  }

  Element Styled(Element element, int depth = 0) const {
    const std::string names = element.Value("style");
    if (names.empty()) return element;
    if (depth > kDeepestExtension) throw ContentError(element.where, "a style uses itself");
    // The attributes are set aside and put back in order of strength: the styles as they are
    // listed, then the element's own. With style="big red", a width from "red" beats one from
    // "big", and a width on the element beats both.
    const auto own = std::exchange(element.attributes, {});
    for (const std::string_view name : SplitList(names, ' ')) {
      const auto style = m_Composer.m_Styles.find(std::string(name));
      if (style == m_Composer.m_Styles.end()) {
        throw ContentError(element.where, fmt::format("unknown style \"{}\"", name));
      }
      // A style may name further styles, which are resolved first. Only attributes are taken from
      // it, and "name" is left out because it is the name of the style itself.
      for (const auto& preset : Styled(style->second, depth + 1).attributes) {
        if (preset.name != "name") SetAttribute(element, {preset.name, preset.value, element.where});
      }
    }
    for (const auto& attribute : own) {
      if (attribute.name != "style") SetAttribute(element, attribute);
    }
    return element;
  }

  /// `source` is an <Object>, or a component that stands for one.
  void ApplyToObject(Element& object, Element& source) {
    // Runs before the attributes of `source` go in, while the object still shows its earlier
    // state.
    DropOverruledPlacement(object, source);
    Element component{source.tag, {}, {}, source.where};
    for (const auto& attribute : source.attributes) {
      // Directives steer the composing and end here, except "replaces", which is passed on with
      // the other attributes.
      if (attribute.name != "replaces" && IsDirective(attribute.name)) continue;
      SetAttribute(IsObjectAttribute(attribute.name) ? object : component, attribute);
    }
    // An <Object> may carry attributes of a component without naming it; `MainComponent` then
    // decides which one is meant.
    if (source.tag == "Object" && !component.attributes.empty()) component.tag = MainComponent(object, component);
    // A component is merged even without attributes, while a plain <Object> with none of a
    // component's has nothing to merge.
    if (component.tag != "Object") MergeComponent(object, component);
    std::set<std::string> added;
    ApplyChildren(object, source, added);
  }

  /// `added` holds the names of the children that this very element has added: one of them again is a twin.
  void ApplyChildren(Element& object, Element& source, std::set<std::string>& added) {
    // Children are applied in the order they are written, so a <Remove> acts on what the object
    // has at that point. The elements are moved from, so `source` is used up afterwards.
    for (Element& written : source.children) {
      if (written.tag == "Remove") {
        RemovePart(object, written);
      } else if (written.tag == "Include") {
        Include(object, written);
      } else if (MakesObject(written)) {
        ApplyChildObject(object, Styled(std::move(written)), added);
      } else if (IsComponent(written)) {
        Element component = Styled(std::move(written));
        MergeComponent(object, component);
        // A component without a name makes no object, so its children go to the object around it
        // and share the same `added`.
        ApplyChildren(object, component, added);
      } else if (source.tag != "Object") {
        // Inside a component, a tag that is neither object nor component is treated as nested data
        // of that component; directly in an <Object> it is an error.
        MergeNested(object, source.tag, std::move(written));
      } else {
        throw ContentError(written.where, "unknown component <" + written.tag + ">");
      }
    }
  }

  void ApplyChildObject(Element& object, Element source, std::set<std::string>& added) {
    const std::string base = source.Value("extends");
    // The name may be a path: "Panel/Title" means "Title" inside the existing "Panel". Without a
    // name the last part of the base's key serves.
    const std::string path = source.Value("name", base.empty() ? "Object" : NameOf(base));
    Element& parent = Descendant(object, FolderOf(path), source.where);
    // A named child that was there before is changed in place. If "Star" is not there yet, writing
    // it twice adds the first and then, since `added` now holds it, a second beside it.
    Element* child = source.Find("name") && !added.contains(path) ? FindChild(parent, NameOf(path)) : nullptr;
    if (!child) {
      added.insert(path);
      child =
          &parent.children.emplace_back(Element{"Object", {{"name", NameOf(path), source.where}}, {}, source.where});
    }
    if (!base.empty()) {
      // Kept as a copy because the whole child, with what it inherited, is about to be replaced by
      // an object that bears the name of its base.
      const std::string name = child->Value("name");
      *child = BuildFor(source, base);
      SetAttribute(*child, {"name", name, source.where});
    }
    // What is left on `source` after the arguments were taken out is applied over the base.
    ApplyToObject(*child, source);
    // Done last, as moving the child among its siblings can leave `child` pointing at another
    // element.
    if (const auto* before = source.Find("before")) MoveBefore(parent, *child, *before);
  }

  void Include(Element& object, Element& include) {
    // Only the children of the included template are merged into the object; the name and
    // attributes of its root are not used.
    Element included = BuildFor(include, include.Value("template"));
    for (const auto& [name, value, where] : include.attributes) {
      // `BuildFor` has taken out the parameters, so anything left besides "template" is a mistake
      // in the include.
      if (name != "template") throw ContentError(where, "the template has no parameter \"" + name + "\"");
    }
    std::set<std::string> added;
    ApplyChildren(object, included, added);
  }

  const Composer& m_Composer;
  Variables m_Globals;
  int m_Depth = 0;
};

void Composer::SetStyles(const Element& styles) {
  // Parameters declared beside the styles become globals, which each composition copies when it
  // starts.
  DeclareParams(styles, m_Globals);
  for (const Element& style : Expand(styles).children) {
    if (!m_Styles.emplace(style.Value("name"), style).second) {
      throw ContentError(style.where, "a second style \"" + style.Value("name") + "\"");
    }
  }
}

void Composer::AddSource(const std::string& key, Element source) {
  // Resolved now, while the folder is known; later the elements are merged into templates from
  // other folders. A source added again under the same key replaces the first.
  ResolveRelativeKeys(source, FolderOf(key));
  m_Sources[key] = std::move(source);
}

bool Composer::StandsAlone(const std::string& key) const {
  // A parameter without a default needs a user to give it a value. Only the template's own
  // parameters are looked at, not those of its bases, and the key must have been added.
  return std::ranges::none_of(m_Sources.at(key).children,
                              [](const Element& child) { return child.tag == "Param" && !child.Find("default"); });
}

// Nobody uses the outermost template, so it gets no arguments and no place to blame.
Element Composer::Compose(const std::string& key) const { return Composition(*this, key).Build(key, {}, "").object; }
