#pragma once

#include <string>
#include <vector>

#include "compiled_asset.h"

/// Where a sprite's pixels lie on an atlas page.
struct AtlasPlace {
  const CompiledAsset* sprite;
  int x, y, width, height;
};

/// A page of an atlas, as a plan.
struct AtlasPage {
  int width = 0;
  int height = 0;
  std::vector<AtlasPlace> places;
};

/// The sprite on a picture of its own.
AtlasPlace WholePicture(const CompiledAsset& sprite);
bool FitsAtlas(const CompiledAsset& sprite);

std::vector<AtlasPage> PlanAtlas(const std::vector<const CompiledAsset*>& sprites);
/// The page as a PNG file. Throws `ContentError`.
std::string DrawAtlasPage(const AtlasPage& page);
