#pragma once

#include <vector>

#include "bingo/card/cell_lists.h"

/// The numbers of one column that a card does not hold yet, in random order.
class ColumnStock {
 public:
  ColumnStock(int column, const std::vector<int>& calls);

  bool HasCalled() const;
  int TakeAny() { return TakeAt(m_Numbers.begin()); }
  /// Any number when none of the wanted sort is left.
  int Take(bool called);

 private:
  int TakeAt(std::vector<int>::iterator place);

  std::vector<int> m_Numbers;
  const std::vector<int>& m_Calls;
};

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
