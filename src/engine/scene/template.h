#pragma once

#include "engine/base/element.h"
#include "engine/scene/schema.h"

class ClipLibrary;

/// A flat template, as the content compiler writes it, is a tree of <Object> elements. Any other element in an
/// <Object> is a component of the class that its tag names, with its fields as attributes.

/// Builds the template whole, sets its fields and only then runs the creation steps.
/// Throws `ContentError`, leaving nothing behind, for an unknown component, field, path or sprite.
Ref<Object> InstantiateTemplate(const Element& root, const SpriteLookup& sprites, const Ref<Object>& parent = nullptr);

/// An instance built ahead of its use: whole, with its fields set, but inactive at the top of the scene, so that none
/// of its creation steps has run yet.
struct BuiltTemplate {
  Ref<Object> instance;
  /// Whether the template's root is active once placed.
  bool active = true;
};

/// The first half of `InstantiateTemplate`, which throws what it would.
BuiltTemplate BuildTemplate(const Element& root, const SpriteLookup& sprites);
/// The same for a template that is kept, whose clips `clips` holds for all its instances.
BuiltTemplate BuildTemplate(const Element& root, const SpriteLookup& sprites, ClipLibrary& clips);
/// The second half: puts the instance under `parent` and activates it as its template says, running its creation
/// steps.
Ref<Object> PlaceTemplate(const BuiltTemplate& built, const Ref<Object>& parent = nullptr);

/// Throws what `InstantiateTemplate` would, but runs no creation step and leaves no object.
void CheckTemplate(const Element& root, const SpriteLookup& sprites);

/// Whether an attribute belongs to an <Object> itself, as "pos" and "anchor" do.
bool IsObjectAttribute(std::string_view name);
