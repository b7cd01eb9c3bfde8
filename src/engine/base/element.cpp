/*
 * Turns XML text into a tree of plain elements and back. Parsing loads the text with pugixml, then
 * a reader walks the document top down, copying tags, attributes and child elements and noting
 * file and line for each. Its running line count relies on that order. Lookups use the copied
 * tree, so a pugixml document lives only as long as one conversion.
 */
#include "engine/base/element.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

namespace {

// The root is at depth 0, so 101 levels pass and the next one throws before the recursion goes
// deeper.
constexpr int kDeepestNesting = 100;

/// Turns a parsed document into elements, working out line numbers as it goes.
class Reader {
 public:
  Reader(std::string_view xml, const std::string& file) : m_Xml(xml), m_File(file) {}

  /// Offsets must be asked for in rising order.
  std::string Where(size_t offset) {
    offset = std::clamp(offset, m_Offset, m_Xml.size());
    // Only the newlines since the last offset are counted, so a whole document costs one pass over
    // its text.
    m_Line += std::count(m_Xml.begin() + m_Offset, m_Xml.begin() + offset, '\n');
    m_Offset = offset;
    return m_File + ":" + std::to_string(m_Line);
  }

  Element Read(pugi::xml_node node, int depth) {
    Element element{node.name(), {}, {}, Where(node.offset_debug())};
    if (depth > kDeepestNesting) throw ContentError(element.where, "nested too deeply");
    for (const auto attribute : node.attributes()) {
      element.attributes.push_back({attribute.name(), attribute.value(), element.where});
    }
    for (const auto child : node.children()) {
      if (child.type() == pugi::node_element) element.children.push_back(Read(child, depth + 1));
    }
    return element;
  }

 private:
  std::string_view m_Xml;
  std::string m_File;
  size_t m_Offset = 0;
  long m_Line = 1;
};

void Write(const Element& element, pugi::xml_node parent) {
  pugi::xml_node node = parent.append_child(element.tag.c_str());
  for (const auto& attribute : element.attributes) {
    node.append_attribute(attribute.name.c_str()) = attribute.value.c_str();
  }
  for (const auto& child : element.children) Write(child, node);
}

}  // namespace

Element Element::Parse(std::string_view xml, const std::string& file) {
  pugi::xml_document document;
  Reader reader(xml, file);
  // With the encoding fixed, pugixml converts nothing, and its offsets match the bytes of `xml`.
  const auto result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) throw ContentError(reader.Where(result.offset), result.description());
  return reader.Read(document.document_element(), 0);
}

std::string Element::ToXml() const {
  pugi::xml_document document;
  Write(*this, document);
  std::ostringstream text;
  document.save(text, " ", pugi::format_indent | pugi::format_no_declaration);
  return text.str();
}

const Element::Attribute* Element::Find(std::string_view name) const {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  return found == attributes.end() ? nullptr : &*found;
}

// An attribute that is present but empty gives its empty value, not the fallback.
std::string Element::Value(std::string_view name, std::string_view fallback) const {
  const Attribute* attribute = Find(name);
  return attribute ? attribute->value : std::string(fallback);
}
