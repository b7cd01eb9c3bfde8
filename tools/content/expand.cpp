/*
 * Turns a tree with parameters, conditions and repeats into a plain one, either as elements or as
 * a whole XML document. Both walks hand their own copy of the variables downwards, so what a
 * parameter or a round sets is seen below that point but not beside it. They share the steps for
 * conditions, defaults, rounds and substitution, and the faults found here carry their place in
 * the source.
 */
#include "expand.h"

#include <fmt/core.h>

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/parse.h"

namespace {

constexpr int kMostRounds = 10000;

Element WithSubstitutedAttributes(const Element& element, const Variables& variables) {
  Element result{element.tag, {}, {}, element.where};
  for (const auto& [name, value, where] : element.attributes) {
    if (name != "if") result.attributes.push_back({name, Substitute(value, variables, where), where});
  }
  return result;
}

// The condition is substituted and then read as text, so if="${n > 1}" is worked out, while if="n
// > 1" is a plain text and therefore true. Callers ask this before they touch the other
// attributes, so a dropped element may name unknown variables there.
bool IsWanted(const Element& element, const Variables& variables) {
  const auto* condition = element.Find("if");
  return !condition || IsTrue(Substitute(condition->value, variables, condition->where));
}

// A value that is already there wins, whether it was passed in or set further out. Otherwise the
// default is worked out with the variables known so far, so it can build on parameters declared
// before it, but not on the defaults of later ones.
void DeclareParam(const Element& param, Variables& variables) {
  const std::string name = param.Value("name");
  if (name.empty()) throw ContentError(param.where, "<Param> needs a name");
  if (variables.contains(name)) return;
  if (!param.Find("default")) throw ContentError(param.where, "the parameter \"" + name + "\" is not given");
  variables[name] = Substitute(param.Value("default"), variables, param.where);
}

// "in" goes before "count". With a count of 3 and "from" 2 the values are 2, 3 and 4; a count of 0
// or less gives no rounds. With "vars" each entry is a row of words, so entries are split at ";"
// instead of ",".
std::vector<std::string> RepeatValues(const Element& repeat) {
  std::vector<std::string> values;
  if (const auto* list = repeat.Find("in")) {
    for (const std::string_view piece : SplitList(list->value, repeat.Find("vars") ? ';' : ','))
      values.emplace_back(piece);
    return values;
  }
  if (!repeat.Find("count")) throw std::invalid_argument("it needs \"count\" or \"in\"");
  const int64_t count = ParseInteger(repeat.Value("count"));
  const int64_t from = ParseInteger(repeat.Value("from", "0"));
  if (count > kMostRounds) throw std::invalid_argument("too many rounds");
  for (int64_t i = 0; i < count; ++i) values.push_back(std::to_string(from + i));
  return values;
}

/// Gives each of the `names` its word of `row`.
void AssignColumns(const std::string& names, const std::string& row, Variables& variables) {
  const auto columns = SplitList(names, ' '), words = SplitList(row, ' ');
  if (columns.size() != words.size())
    throw std::invalid_argument(fmt::format("\"{}\" does not fit \"{}\"", row, names));
  for (size_t i = 0; i < columns.size(); ++i) variables[std::string(columns[i])] = words[i];
}

void ExpandChildren(const Element& source, Variables variables, Element& target) {
  DeclareParams(source, variables);
  for (const Element& child : source.children) {
    if (child.tag == "Param" || !IsWanted(child, variables)) continue;
    Element head = WithSubstitutedAttributes(child, variables);
    if (child.tag == "Repeat") {
      // A round adds the children straight to the target, so the <Repeat> itself vanishes. They
      // are read from `child`, since `head` holds attributes only. Params inside are declared anew
      // in each round and their defaults can use its variables.
      for (const Variables& round : RepeatRounds(head, variables)) ExpandChildren(child, round, target);
      continue;
    }
    if (!child.children.empty()) ExpandChildren(child, variables, head);
    target.children.push_back(std::move(head));
  }
}

/// Does for a parsed document, text included, what `Expand` does for elements.
class DocumentExpander {
 public:
  DocumentExpander(std::string_view xml, const std::string& file) : m_File(file) {
    for (size_t at = xml.find('\n'); at != xml.npos; at = xml.find('\n', at + 1)) m_LineEnds.push_back(at);
  }

  std::string Where(size_t offset) const {
    return fmt::format("{}:{}", m_File, std::ranges::lower_bound(m_LineEnds, offset) - m_LineEnds.begin() + 1);
  }

  void ExpandChildren(pugi::xml_node source, Variables variables, pugi::xml_node target) const {
    // The Params directly below are declared before anything is copied, so text and elements that
    // stand ahead of a Param can use it too.
    for (const pugi::xml_node param : source.children("Param")) DeclareParam(Head(param), variables);
    for (const pugi::xml_node child : source.children()) {
      if (child.type() == pugi::node_element) {
        ExpandElement(child, variables, target);
      } else {
        const std::string text = Substitute(child.value(), variables, Where(child.offset_debug()));
        target.append_child(child.type()).set_value(text.c_str());
      }
    }
  }

 private:
  Element Head(pugi::xml_node node) const {
    Element head{node.name(), {}, {}, Where(node.offset_debug())};
    for (const auto attribute : node.attributes()) {
      head.attributes.push_back({attribute.name(), attribute.value(), head.where});
    }
    return head;
  }

  void ExpandElement(pugi::xml_node node, Variables variables, pugi::xml_node target) const {
    const Element raw = Head(node);
    if (raw.tag == "Param" || !IsWanted(raw, variables)) return;
    if (raw.tag == "Repeat") {
      for (const Variables& round : RepeatRounds(WithSubstitutedAttributes(raw, variables), variables)) {
        ExpandChildren(node, round, target);
      }
      return;
    }
    // Declared before the attributes are worked out, so an element's attributes can use its own
    // parameters. ExpandChildren meets the same Params again and finds them set.
    for (const pugi::xml_node param : node.children("Param")) DeclareParam(Head(param), variables);
    pugi::xml_node copy = target.append_child(node.name());
    for (const auto& attribute : WithSubstitutedAttributes(raw, variables).attributes) {
      copy.append_attribute(attribute.name.c_str()) = attribute.value.c_str();
    }
    ExpandChildren(node, std::move(variables), copy);
  }

  std::string m_File;
  std::vector<size_t> m_LineEnds;
};

}  // namespace

std::string Substitute(std::string_view text, const Variables& variables, const std::string& where) {
  std::string result;
  // A value goes into the result and is not searched again, so a "${" inside a variable stays as
  // it is. With i = 2, "a${i + 1}b" gives "a3b". The first "}" ends the expression, even one
  // inside quotes.
  for (size_t open = text.find("${"); open != text.npos; open = text.find("${")) {
    const size_t close = text.find('}', open);
    if (close == text.npos) throw ContentError(where, "\"${\" is not closed");
    const std::string_view expression = text.substr(open + 2, close - open - 2);
    result += text.substr(0, open);
    try {
      result += Evaluate(expression, variables);
    } catch (const std::invalid_argument& error) {
      throw ContentError(where, fmt::format("${{{}}}: {}", expression, error.what()));
    }
    text.remove_prefix(close + 1);
  }
  return result.append(text);
}

std::vector<Variables> RepeatRounds(const Element& attributes, const Variables& outer) {
  std::vector<Variables> rounds;
  try {
    for (const std::string& value : RepeatValues(attributes)) {
      Variables round = outer;
      // Counts from 0 whatever "from" says. It is set first, so a loop variable of the same name
      // replaces it.
      if (const auto* index = attributes.Find("index")) round[index->value] = std::to_string(rounds.size());
      if (const auto* names = attributes.Find("vars")) {
        AssignColumns(names->value, value, round);
      } else {
        round[attributes.Value("var", "i")] = value;
      }
      rounds.push_back(std::move(round));
    }
  } catch (const std::invalid_argument& error) {
    throw ContentError(attributes.where, std::string("<Repeat>: ") + error.what());
  }
  return rounds;
}

void DeclareParams(const Element& element, Variables& variables) {
  for (const Element& child : element.children) {
    if (child.tag == "Param") DeclareParam(child, variables);
  }
}

Element Expand(const Element& element, const Variables& variables) {
  Variables declared = variables;
  DeclareParams(element, declared);
  Element result = WithSubstitutedAttributes(element, declared);
  ExpandChildren(element, std::move(declared), result);
  return result;
}

std::string ExpandXml(std::string_view xml, const std::string& file, const Variables& variables) {
  const DocumentExpander expander(xml, file);
  pugi::xml_document source, expanded;
  // The default options drop comments and text that is only white space. Naming UTF-8 keeps the
  // parser from converting the text, so its offsets fit the line ends found in `xml`.
  const auto parsed = source.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) throw ContentError(expander.Where(parsed.offset), parsed.description());
  expander.ExpandChildren(source, variables, expanded);
  std::ostringstream text;
  expanded.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  return text.str();
}
