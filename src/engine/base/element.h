#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A fault in a content file; the text starts with the file and line when they are known.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& where, const std::string& what)
      : std::runtime_error(where.empty() ? what : where + ": " + what) {}
};

/// One element of an XML content file, with the place it came from.
struct Element {
  struct Attribute {
    std::string name;
    std::string value;
    std::string where;
  };

  /// Throws `ContentError` for text that is not XML. `file` names the source in errors.
  static Element Parse(std::string_view xml, const std::string& file);
  std::string ToXml() const;

  const Attribute* Find(std::string_view name) const;
  std::string Value(std::string_view name, std::string_view fallback = "") const;

  std::string tag;
  std::vector<Attribute> attributes;
  std::vector<Element> children;
  /// "file:line"
  std::string where;
};
