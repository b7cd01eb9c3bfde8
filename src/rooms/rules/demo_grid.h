#pragma once

#include "rooms/rules/demo_cell.h"

/// The cells of a demonstration card: copies of its first child, with random numbers and five small tools.
class RulerGirdCtrl : public Component {
 public:
  void Describe(Schema& schema) override;

  void InitGrid();
  /// Empty outside the grid.
  DemoCell GetNode(int hori, int vert) const;
  DemoCell Centre() const { return GetNode(horiCount / 2, vertCount / 2); }
  /// A row from the left, and a column from the bottom.
  DemoCells GetHoriNodes(int vert) const;
  DemoCells GetVertNodes(int hori) const;
  /// Left, right, below and above, as far as they exist.
  DemoCells GetNeighborNodes(const DemoCell& node) const;

  int horiCount = 5;
  int vertCount = 5;
  /// Column by column from the lower left.
  DemoCells allNodes;
  /// For a grid without a card.
  bool isAutoInitGird = false;

 protected:
  virtual void CreateSmallTools();

 private:
  void Awake() override;
  void Start() override;
  void CreateItems();
  void CreateNumber();

  Ref<Object> m_CellTemplate;
};
