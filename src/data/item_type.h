#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Everything that can lie on a card cell, be used as a power-up or be granted as a reward. The names are what tables
/// and the inventory store, and, in lower case, the sprite names of the small icons.
enum class ItemType {
  None,
  // Items on cells.
  CoinTool,
  XpTool,
  Box,
  DiamondTool,
  BingoEffect,
  Bingo,
  AddTime,
  Map,
  // Rewards.
  Key,
  Power,
  BetType,
  Coin,
  Diamond,
  Xp,
  // Power-ups; `DiamondTool` and `Bingo` are power-ups too.
  AutoSelect1,
  AutoSelect2,
  AutoSelect3,
  AutoSelect4,
  DoubleXp,
  DoubleCoin,
  RapidyPower,
  DoubleAllWin,
  AddNumber2,
  BackBet,
};

std::string ToString(ItemType type);
std::optional<ItemType> ItemTypeFromName(std::string_view name);
/// The name in lower case, by which its icon, its banner and its effect are found.
std::string ItemAssetName(ItemType type);
