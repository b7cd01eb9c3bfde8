/*
 * Sorts compiled assets into packs and works out what each pack needs from the others. A first
 * pass gives each asset its pack and notes where the sprites live. A second pass can run only once
 * those homes are known; it turns the sprites that a pack's assets use into borrowed copies or
 * into dependencies. The plans hold pointers into the caller's assets, so that vector must outlive
 * them and must not grow.
 */
#include "packs/pack_plan.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "core/app_const.h"
#include "engine/base/parse.h"

namespace {

struct Rule {
  std::regex keys;
  std::string name;
  Delivery delivery;
};

std::vector<Rule> ReadRules(const Element& rules) {
  constexpr std::array<std::string_view, 3> kDeliveries{"packaged", "first", "onDemand"};
  std::vector<Rule> read;
  for (const Element& rule : rules.children) {
    try {
      const int delivery = ParseChoice(rule.Value("delivery", "packaged"), kDeliveries);
      read.push_back({std::regex(rule.Value("keys")), rule.Value("name", "$&"), static_cast<Delivery>(delivery)});
    } catch (const std::exception& error) {
      throw ContentError(rule.where, error.what());
    }
  }
  return read;
}

std::string PackFile(std::string name) {
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return c == '/' ? '_' : std::tolower(c); });
  return name + AppConst::ExtName;
}

// The first rule that matches the whole key wins, so the order of the rules counts. Without a
// match the folder names the pack: "UI/Shop/icon" goes to "ui_shop" plus the extension.
std::pair<std::string, Delivery> PackOf(const std::string& key, const std::vector<Rule>& rules) {
  std::smatch match;
  for (const Rule& rule : rules) {
    if (std::regex_match(key, match, rule.keys)) return {PackFile(match.format(rule.name)), rule.delivery};
  }
  return {PackFile(std::filesystem::path(key).parent_path()), Delivery::Packaged};
}

}  // namespace

std::vector<PackPlan> PlanPacks(const std::vector<CompiledAsset>& assets, const Element& rules) {
  const std::vector<Rule> read = ReadRules(rules);
  std::map<std::string, PackPlan> packs;
  std::map<std::string, std::pair<const CompiledAsset*, const PackPlan*>> sprites;
  for (const CompiledAsset& asset : assets) {
    const auto [file, delivery] = PackOf(asset.key, read);
    // Entries of a `std::map` never move, so `sprites` can keep the address of a pack while more
    // packs are added.
    PackPlan& pack = packs.try_emplace(file, PackPlan{file, delivery}).first->second;
    pack.assets.push_back(&asset);
    if (asset.kind == AssetKind::Sprite) sprites[asset.key] = {&asset, &pack};
  }

  std::vector<PackPlan> plans;
  for (auto& [file, pack] : packs) {
    std::set<std::string> needed;
    for (const CompiledAsset* asset : pack.assets) needed.insert(asset->sprites.begin(), asset->sprites.end());
    for (const std::string& key : needed) {
      const auto [sprite, home] = sprites.at(key);
      if (home == &pack) continue;
      // A sprite at home in a first or on-demand pack is copied even into a packaged one.
      if (pack.delivery == Delivery::First || home->delivery != Delivery::Packaged) {
        pack.borrowed.push_back(sprite);
      } else {
        pack.dependencies.insert(home->file);
      }
    }
    plans.push_back(pack);
  }
  return plans;
}
