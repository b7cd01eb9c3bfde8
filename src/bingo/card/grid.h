#pragma once

#include "bingo/card/cell.h"
#include "bingo/card/lattice.h"

/// A line of cells.
struct ShapeItem {
  int UnSelectedCount() const;

  Cells nodes;
};

/// A card's cells, one in each mesh of the lattice, made from the hidden child "GirdItem".
class BingoGrid : public SuperGird {
 public:
  /// Spreads that many lines over its rectangle: 6 and 6 for five by five cells.
  void InitGird(int horiCount, int vertCount);
  /// Fits the lattice and the cells to its rectangle again.
  void ReInitGird();
  void InitGirdItem();
  /// Does nothing unless there is one number for each cell.
  void InitGridNumber(const std::vector<int>& numbers);

  /// Column by column from the lower left: a cell's index is `vert` + `hori` x rows.
  const Cells& allNewGirdNodes() const { return m_AllNewGirdNoes; }
  /// Empty outside the grid.
  Cell GetNode(int horIndex, int vertex) const;
  /// A column from the bottom, and a row from the left.
  Cells GetHoriNodes(int horIndex) const;
  Cells GetVertNodes(int vert) const;
  /// A cell's middle in the world; zero outside the grid.
  Vec3 GetPos(int horIndex, int vertex) const;

  Cells GetFourCour() const;
  Patterns GetDiagonal() const;
  Patterns GetHoriAndVert() const;
  /// All three of those.
  Patterns GetBingoShape() const;

  bool girdCanClick = true;
  Action<int, int> onClickBingTimeGird;

 private:
  void ExecuteClick(Vec2 place) override;
  int Columns() const { return hc() - 1; }
  int Rows() const { return vc() - 1; }
  /// The cells met by walking from one in equal steps to the edge.
  Cells Walk(int hori, int vert, int horiStep, int vertStep) const;
  Ref<Object> CreateGirdItem(int hori);
  void SetGirdItem(int hori, int vert, const Ref<Object>& item);

  Cells m_AllNewGirdNoes;
};
