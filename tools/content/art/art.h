#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/math.h"

/// One picture, rendered from an SVG source.
struct RenderedSprite {
  /// The file's name without ".svg", or the id of a sheet's <symbol>.
  std::string name;
  /// The bytes of a PNG file.
  std::string png;
  /// Its size in layout units; the PNG may have more pixels than that.
  Vec2 size{0};
  /// The nine-slice margins in layout units: left, bottom, right, top.
  Vec4 border{0};
};

/// Renders a ".svg" file to one sprite, or a ".sheet.svg" file to one for each of its top-level <symbol>s.
/// The result depends on `source` and on `sharedDefs`, whose definitions every picture may use, and on nothing else.
/// Thread-safe. Throws `ContentError`.
std::vector<RenderedSprite> RenderArt(const std::filesystem::path& source, const std::filesystem::path& sharedDefs);
