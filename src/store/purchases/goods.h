#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Everything that is sold for money. A goods id is a place in the list of the store's products.
namespace Goods {

/// Coins, diamonds and keys come in six sizes each, the largest first.
inline constexpr int kSizes = 6;
inline constexpr int kFirstCoins = 0;
inline constexpr int kFirstDiamonds = 6;
inline constexpr int kFirstKeys = 12;
inline constexpr int kRemoveAds = 18;
inline constexpr int kSuperPowerUps = 19;
inline constexpr int kEpicPowerUps = 20;
/// What the older power-up shop sells its second and fourth packs as.
inline constexpr int kOlderRarePowerUps = 21;
inline constexpr int kOlderEpicPowerUps = 22;
inline constexpr int kExtraBalls = 25;
inline constexpr int kRocket = 26;

const std::vector<std::string>& ProductIds();
/// Empty for an id that is not in the list.
std::string ProductId(int goodsId);
/// -1 for a product that is not in the list.
int IdOfProduct(std::string_view productId);
/// Reads a goods id from its decimal text; -1 for what is no number.
int ParseId(std::string_view text);

}  // namespace Goods
