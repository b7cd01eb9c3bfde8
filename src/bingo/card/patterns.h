#pragma once

#include <array>
#include <map>
#include <vector>

#include "bingo/card/cell_lists.h"

/// One cell of a pattern model.
struct BingoNumber {
  int hori = 0;
  int vert = 0;
  int number = 0;
  bool isSelect = false;
};

/// A card of some size as bare numbers, with its winning patterns. Cells are named by index: `vert` + `hori` x rows.
class BingoShape {
 public:
  using Indices = std::vector<int>;
  /// The other cells of a cell's row, and those of its column.
  using Partners = std::array<Indices, 2>;

  /// A random set of cells that cuts every pattern and spares the centre.
  static Indices GetKeytNumberIndex(int hori, int vert);
  /// A random set of cells with one in every column and every row.
  static Indices GetKeyNumberIndexByNoShape(int hori, int vert);

  BingoShape(int hori, int vert, const std::vector<int>& numbers = {});
  void InitShape(int hori, int vert);
  /// Appends the standard patterns: the corners with the centre, the two diagonals, the columns, the rows.
  void CreateBingoShape();

  int hori() const { return _hori; }
  int vert() const { return _vert; }
  int IndexOf(int hori, int vert) const { return vert + hori * _vert; }
  const std::vector<BingoNumber>& GetAllNodes() const { return shape; }

  /// A list that is too short changes nothing.
  void InitShapeNumber(const std::vector<int>& numbers);
  void ClearnState(bool state = false);
  void SetShapeState(const std::vector<int>& numbers);
  void SetShapeState(int hori, int vert, bool state) { shape.at(IndexOf(hori, vert)).isSelect = state; }
  /// The patterns whose cells are all marked.
  std::vector<Indices> GetShapeBingo() const;

  /// Splits the cells into key cells (the upper left one and a blocker set) and the others.
  void CreateKeyAndNoKeyNumber();
  Partners GetDontKey(int hori, int vert) const;
  void PrintShape() const;
  void PrintKeyNumber() const;

  std::vector<Indices> bingoShape;
  Indices keyNumber;
  Indices dontkeyNumber;
  std::map<int, Partners> keyToDontKeyMap;

 private:
  std::vector<BingoNumber> shape;
  int _hori = 0;
  int _vert = 0;
};

/// Finds the standard patterns that a card has completed.
class BingoChecker {
 public:
  BingoChecker(int hori, int vert) : shape(hori, vert) { shape.CreateBingoShape(); }

  /// None for a card of another size.
  Patterns GetBingoShape(const Card& panelCtrl);

 private:
  BingoShape shape;
};
