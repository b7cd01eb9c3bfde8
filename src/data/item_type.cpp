/*
 * Turns item types into names and back through one table that is indexed by the enum's value.
 */
#include "data/item_type.h"

#include "core/util.h"

namespace {

// The order must follow ItemType, as the assertion compares only the counts. "Coin" stands at
// position 12, the value of ItemType::Coin.
constexpr auto kNames = std::to_array<std::string_view>(
    {"None",        "CoinTool",     "XpTool",      "Box",         "DiamondTool", "BingoEffect", "Bingo",
     "AddTime",     "Map",          "Key",         "Power",       "BetType",     "Coin",        "Diamond",
     "Xp",          "AutoSelect1",  "AutoSelect2", "AutoSelect3", "AutoSelect4", "DoubleXp",    "DoubleCoin",
     "RapidyPower", "DoubleAllWin", "AddNumber2",  "BackBet"});
static_assert(kNames.size() == static_cast<size_t>(ItemType::BackBet) + 1);

}  // namespace

std::string ToString(ItemType type) { return std::string(kNames.at(static_cast<size_t>(type))); }

std::optional<ItemType> ItemTypeFromName(std::string_view name) {
  const auto found = std::ranges::find(kNames, name);
  // Case matters in the search, so the lower-case result of ItemAssetName finds nothing here.
  if (found == kNames.end()) return std::nullopt;
  return static_cast<ItemType>(found - kNames.begin());
}

std::string ItemAssetName(ItemType type) { return Util::ToLower(ToString(type)); }
