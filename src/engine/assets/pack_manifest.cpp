/*
 * Turns the list of packs into XML and back, and looks up what a pack needs. Parsing goes by
 * position: each child of the root is a pack and each child of that a dependency, whatever their
 * tags are called.
 */
#include "engine/assets/pack_manifest.h"

#include <algorithm>

#include "engine/base/element.h"

PackManifest PackManifest::Parse(std::string_view xml) {
  PackManifest manifest;
  for (const Element& listed : Element::Parse(xml, kAssetName).children) {
    Pack& pack = manifest.packs.emplace_back(Pack{listed.Value("path"), listed.Value("hash")});
    for (const Element& need : listed.children) pack.dependencies.push_back(need.Value("path"));
  }
  return manifest;
}

std::string PackManifest::ToXml() const {
  Element root{"Manifest"};
  for (const Pack& pack : packs) {
    Element& listed = root.children.emplace_back(Element{"Pack", {{"path", pack.path}, {"hash", pack.hash}}});
    for (const std::string& path : pack.dependencies) listed.children.push_back({"Needs", {{"path", path}}});
  }
  return root.ToXml();
}

std::vector<std::string> PackManifest::DependenciesOf(const std::string& path) const {
  // A linear search, in which the first of two equal paths wins.
  const auto found = std::ranges::find(packs, path, &Pack::path);
  return found == packs.end() ? std::vector<std::string>{} : found->dependencies;
}
