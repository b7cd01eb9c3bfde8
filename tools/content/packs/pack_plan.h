#pragma once

#include <set>
#include <string>
#include <vector>

#include "compiled_asset.h"
#include "engine/base/element.h"

/// Where the game gets a pack from.
enum class Delivery {
  /// With the program.
  Packaged,
  /// With the program too, but it is loaded before the manifest and so can depend on nothing.
  First,
  /// From the file service, when the player asks for it; so nothing can depend on it.
  OnDemand
};

/// What goes into one pack.
struct PackPlan {
  std::string file;
  Delivery delivery = Delivery::Packaged;
  std::vector<const CompiledAsset*> assets;
  /// Copies of the sprites that its templates need from packs that it cannot depend on.
  std::vector<const CompiledAsset*> borrowed;
  std::set<std::string> dependencies;
};

/// Sorts the assets into packs by the rules of "packs.xml". Throws `ContentError`.
std::vector<PackPlan> PlanPacks(const std::vector<CompiledAsset>& assets, const Element& rules);
