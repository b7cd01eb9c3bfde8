#pragma once

#include <vector>

#include "bingo/card/cell_lists.h"

/// Fills a card with numbers, knowing which balls will be called. The card first marks its key cells
/// (`keyNodeState`); the result is in cell order.
class BingoPanelNumberCreater {
 public:
  explicit BingoPanelNumberCreater(Card card) : panel(std::move(card)) {}

  /// The key cells get called numbers, and so do some others that complete no pattern by themselves, 10 to 17 cells in
  /// all. `addCallNumberCount` is the number of key cells. With `isFoceCount` only they get called numbers.
  std::vector<int> CreateHaveBingoPanelNumbers(const std::vector<int>& systemCallNumber, int addCallNumberCount,
                                               bool isFoceCount = false) const;
  /// The key cells get numbers that are not called. Up to `addCallNumberCount` others (10 to 17 when it is negative)
  /// get called ones, and the rest any.
  std::vector<int> CreateNoBingoPnaelNumbers(const std::vector<int>& systemCallNumber,
                                             int addCallNumberCount = -1) const;

 private:
  Card panel;
};
