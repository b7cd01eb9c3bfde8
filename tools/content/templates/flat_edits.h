#pragma once

#include <string>
#include <string_view>

#include "engine/base/element.h"
#include "engine/scene/schema.h"

/// Changes to the <Object> elements of a flat template. What cannot be done throws `ContentError`.

/// The attribute moves to the end, so that a later "x" beats an earlier "pos" and the other way round.
void SetAttribute(Element& element, Element::Attribute attribute);
void RemoveAttribute(Element& element, std::string_view name);
/// Forgets the inherited placement that makes no sense with the anchor that `source` gives.
void DropOverruledPlacement(Element& object, const Element& source);

/// By name, or "#2" for child 2; null when there is none.
Element* FindChild(Element& object, std::string_view name);
Element& Descendant(Element& object, std::string_view path, const std::string& where);
void MoveBefore(Element& parent, Element& child, const Element::Attribute& sibling);
/// Carries out a <Remove>.
void RemovePart(Element& object, const Element& remove);

/// The class of the component that takes the fields written on an <Object>: the first that has the first of them.
std::string MainComponent(const Element& object, const Element& fields);
/// Sets the fields on the object's component of that class, or of the class it "replaces"; adds one if need be.
void MergeComponent(Element& object, const Element& component);
/// Puts an element such as a <Clip> into a component, in place of one with the same name.
void MergeNested(Element& object, std::string_view componentClass, Element nested);

/// Gives each object that shows a sprite that sprite's size, on the sides that nothing else settles.
void GiveNativeSizes(Element& object, const SpriteLookup& sprites);
