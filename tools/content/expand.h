#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/element.h"
#include "expression.h"

/// Parameters, repetition and arithmetic, which templates, pictures and sound recipes share (docs/content.md).

/// `text` with every "${...}" replaced by its value: a variable's text, or the result of an expression.
/// Throws `ContentError`, blaming `where`.
std::string Substitute(std::string_view text, const Variables& variables, const std::string& where);

/// The variables of each round of a <Repeat>. `attributes` are its own, already substituted.
std::vector<Variables> RepeatRounds(const Element& attributes, const Variables& outer);

/// Gives each <Param> of `element` its default, unless `variables` has a value for it already.
void DeclareParams(const Element& element, Variables& variables);

/// A copy of `element` with <Param>, <Repeat> and "if" worked out and every attribute substituted.
Element Expand(const Element& element, const Variables& variables = {});

/// The same for a whole XML text, keeping the text between its elements, as an SVG needs.
std::string ExpandXml(std::string_view xml, const std::string& file, const Variables& variables = {});
