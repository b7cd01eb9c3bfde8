#pragma once

#include <vector>

#include "data/item_type.h"

enum class CostType { Dollar, Coin, Diamon, None };

/// The contents of a pack: `allCount` power-ups, spread over the kinds.
struct GoodCantant {
  std::vector<ItemType> types;
  int allCount = 0;
};

/// A pack of power-ups on sale.
struct BingoTimeGood {
  /// Deals the power-ups out to the kinds in turn, from a random one on, so some kinds may get one more.
  void GrantInTurn() const;
  /// Gives every kind the same number, and drops the remainder.
  void GrantEqually() const;
  /// Whether every kind could take the whole pack, so that nothing paid for stops at the top of a count.
  bool Fits() const;

  /// Its place in the catalogue.
  int goodId = 0;
  CostType costType = CostType::Coin;
  float price = 0;
  GoodCantant cantant;
  /// How many times the contents one purchase gives.
  int cantantCount = 1;
};

/// Basic, rare, super and epic.
std::vector<BingoTimeGood> StandardPacks();
