/*
 * Turns SVG sources into PNG sprites with their layout size and nine-slice border. Each picture is
 * copied into a document of its own, receives just the definitions it refers to, has its emoji
 * embedded as images, and goes as text to rsvg-convert. Definitions are looked up by id in a
 * library gathered from the source and the shared file. Helpers throw std::invalid_argument, which
 * Render turns into a ContentError that names the file and the picture.
 */
#include "art/art.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "art/emoji.h"
#include "engine/base/parse.h"
#include "expand.h"
#include "program.h"
#include "source_file.h"

namespace {

// Pixels per layout unit for smaller pictures that set no data-scale.
constexpr float kFineScale = 1.5f;
/// A picture of more square units than this gets one pixel to the unit.
constexpr float kLargeArea = 400 * 400;
constexpr float kMostPixelsAcross = 4096;

/// For each id, the top-level definition or symbol that holds it.
using Library = std::map<std::string, pugi::xml_node>;

// Collected before anything is changed, so callers may add to the tree while they walk the result.
std::vector<pugi::xml_node> SelfAndDescendants(pugi::xml_node root) {
  std::vector<pugi::xml_node> nodes;
  for (const auto& found : root.select_nodes("descendant-or-self::*")) nodes.push_back(found.node());
  return nodes;
}

pugi::xml_document Load(const std::filesystem::path& file) {
  pugi::xml_document document;
  document.load_string(ExpandXml(ReadSource(file), file.string()).c_str());
  if (!document.child("svg")) throw ContentError(file.string(), "the root must be <svg>");
  return document;
}

/// An id that is already there is kept.
void AddToLibrary(Library& library, const pugi::xpath_node_set& definitions) {
  // An id deep inside a definition leads to the whole definition, so its siblings are imported
  // with it. The library holds handles and not copies, so the documents must outlive it.
  for (const auto& definition : definitions) {
    for (const auto node : SelfAndDescendants(definition.node())) {
      if (const auto id = node.attribute("id")) library.emplace(id.value(), definition.node());
    }
  }
}

std::vector<std::string> ReferencesOf(pugi::xml_node node) {
  constexpr std::string_view kUrl = "url(#";
  std::vector<std::string> ids;
  for (const auto attribute : node.attributes()) {
    const std::string_view value = attribute.value();
    // Matches both "href" and "xlink:href", and skips addresses that do not point into the
    // document.
    if (std::string_view(attribute.name()).ends_with("href") && value.starts_with('#')) {
      ids.emplace_back(value.substr(1));
    }
    // One attribute can hold several references: style="fill:url(#a);filter:url(#b)" gives "a" and
    // "b".
    for (size_t at = value.find(kUrl); at != value.npos; at = value.find(kUrl, at)) {
      at += kUrl.size();
      ids.emplace_back(value.substr(at, value.find(')', at) - at));
    }
  }
  return ids;
}

/// Copies in only what the picture refers to, which keeps rendering quick and finds misspelt ids.
void ImportDefinitions(pugi::xml_node svg, const Library& library) {
  std::set<std::string> known;
  std::vector<std::string> wanted;
  const auto survey = [&](pugi::xml_node root) {
    for (const auto node : SelfAndDescendants(root)) {
      known.insert(node.attribute("id").value());
      std::ranges::move(ReferencesOf(node), std::back_inserter(wanted));
    }
  };
  survey(svg);
  pugi::xml_node defs = svg.append_child("defs");
  // Goes by index because survey() appends to `wanted` during the loop. If the picture uses "coin"
  // and "coin" is filled with "gold", importing the first puts the second in the queue. Ids become
  // known on import, so definitions that refer to each other do not loop for ever.
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (known.contains(wanted[i])) continue;
    const auto found = library.find(wanted[i]);
    if (found == library.end()) throw std::invalid_argument(fmt::format("nothing has the id \"{}\"", wanted[i]));
    survey(defs.append_copy(found->second));
  }
}

/// `picture` (an <svg> or a <symbol>) as an SVG file that needs nothing else.
std::string StandaloneSvg(pugi::xml_node picture, const Library& library) {
  pugi::xml_document document;
  // Works on a copy, so the source stays as it was for the sheet's other pictures.
  pugi::xml_node svg = document.append_copy(picture);
  svg.set_name("svg");
  // The id has to go: if the symbol "coin" uses the shape "coin", the name would otherwise count
  // as known and the shape would not be imported. The namespaces are removed because they are
  // added again below, and a repeated attribute is not valid XML.
  for (const char* name : {"id", "xmlns", "xmlns:xlink"}) svg.remove_attribute(name);
  svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
  svg.append_attribute("xmlns:xlink") = "http://www.w3.org/1999/xlink";
  ImportDefinitions(svg, library);
  // Looked for after the import, so that definitions brought in from the library are checked too.
  if (svg.select_node("//feDropShadow")) {
    throw std::invalid_argument("rsvg-convert drops whatever uses feDropShadow; use filter=\"url(#shadow)\"");
  }
  for (const auto& emoji : svg.select_nodes("//emoji")) EmbedEmoji(emoji.node());
  std::ostringstream text;
  document.save(text, "", pugi::format_raw);
  return text.str();
}

Vec2 SizeOf(pugi::xml_node picture) {
  const auto viewBox = picture.attribute("viewBox");
  const Vec4 box = viewBox ? ParseVector(viewBox.value()) : Vec4{0};
  // Width and height win over the viewBox, whose last two numbers fill in for a missing one: "0 0
  // 64 32" alone gives 64 by 32.
  const Vec2 size{picture.attribute("width").as_float(box.z), picture.attribute("height").as_float(box.w)};
  if (size.x <= 0 || size.y <= 0) throw std::invalid_argument("it needs a viewBox, or a width and a height");
  return size;
}

Vec4 BorderOf(pugi::xml_node picture, Vec2 size) {
  const Vec4 border = ParseVector(picture.attribute("data-border").as_string("0"));
  // Opposite margins may meet but not overlap: in a picture 20 wide, 10 and 10 pass, 10 and 11 do
  // not.
  if (border.x + border.z > size.x || border.y + border.w > size.y) {
    throw std::invalid_argument("data-border is larger than the picture");
  }
  return border;
}

RenderedSprite Render(pugi::xml_node picture, const std::string& name, const Library& library,
                      const std::filesystem::path& source) {
  const std::string where = fmt::format("{}: picture \"{}\"", source.string(), name);
  try {
    if (name.empty()) throw std::invalid_argument("a <symbol> needs an id");
    const Vec2 size = SizeOf(picture);
    // A picture of 400 by 400 is not above the limit and gets 600 by 600 pixels; one of 500 by 400
    // is, and gets 500 by 400.
    const Vec2 pixels = size * picture.attribute("data-scale").as_float(size.x * size.y > kLargeArea ? 1 : kFineScale);
    if (std::max(pixels.x, pixels.y) > kMostPixelsAcross) throw std::invalid_argument("it is too large");
    // Rounded up to whole pixels: 33 units make 49.5, so 50. The sprite still reports 33 as its
    // size.
    std::string png = RunProgram({"rsvg-convert", fmt::format("--width={}", std::ceil(pixels.x)),
                                  fmt::format("--height={}", std::ceil(pixels.y))},
                                 StandaloneSvg(picture, library), where);
    return {name, std::move(png), size, BorderOf(picture, size)};
  } catch (const std::invalid_argument& error) {
    throw ContentError(where, error.what());
  }
}

}  // namespace

std::vector<RenderedSprite> RenderArt(const std::filesystem::path& source, const std::filesystem::path& sharedDefs) {
  const pugi::xml_document shared = std::filesystem::exists(sharedDefs) ? Load(sharedDefs) : pugi::xml_document();
  const pugi::xml_document document = Load(source);
  // The first entry for an id wins, so the file's own definitions go before the shared ones and
  // can replace them.
  Library library;
  AddToLibrary(library, document.select_nodes("/svg/defs/*"));
  AddToLibrary(library, shared.select_nodes("/svg/defs/*"));
  // Symbols come last, so that the sprite "coin" can be made of the shape "coin".
  AddToLibrary(library, document.select_nodes("/svg/symbol"));

  const pugi::xml_node svg = document.child("svg");
  // "coins.sheet.svg" has the stem "coins.sheet", whose extension marks a sheet. In that case the
  // sprites are named by their symbols and not by the file.
  if (source.stem().extension() != ".sheet") return {Render(svg, source.stem(), library, source)};
  std::vector<RenderedSprite> sprites;
  for (const auto symbol : svg.children("symbol")) {
    sprites.push_back(Render(symbol, symbol.attribute("id").value(), library, source));
  }
  return sprites;
}
