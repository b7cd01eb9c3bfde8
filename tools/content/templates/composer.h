#pragma once

#include <map>
#include <string>

#include "expand.h"

/// Turns templates as people write them (docs/content.md) into the flat form that the engine builds.
/// Everything here throws `ContentError`.
class Composer {
 public:
  /// Takes "styles.xml": attribute presets, and variables that every template may use.
  void SetStyles(const Element& styles);
  void AddSource(const std::string& key, Element source);

  /// False for a template that only makes sense once another gives it its parameters.
  bool StandsAlone(const std::string& key) const;
  Element Compose(const std::string& key) const;

 private:
  friend class Composition;

  std::map<std::string, Element> m_Sources;
  std::map<std::string, Element> m_Styles;
  Variables m_Globals;
};
