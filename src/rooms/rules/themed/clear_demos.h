#pragma once

#include "rooms/rules/themed/themed_demo_cell.h"

/// A cell of the bubble demonstration, under a bubble with two lives.
class RulerFishGirlNodeCtrl : public ClearedDemoCell {
 public:
  /// The hand's daub, which hurts the neighbours.
  void DoNodeSelect() override;
  void RestNode() override;
  /// A daub that hurts nobody: of the centre, or of a bubble that its neighbours have popped.
  void PaoPoaBrekSelect();
  void LoseLife();

  int lives = 0;

 private:
  void ShowPaoPaoByLife(int newLife);
};

class RulerFishGirlPanelCtrl : public RulerBingoPanelCtrl {
 public:
  /// The pop of a cell that the hand has daubed, and what it does to its neighbours.
  void DoNodeseleced(const DemoCell& node);
  void ResetNodes() override;

 private:
  void ChildStart() override { ResetNodes(); }
  void SelectCenter() override { gird->Centre().As<RulerFishGirlNodeCtrl>()->PaoPoaBrekSelect(); }
  void HurtNeighbours(const DemoCell& node);
};

/// A cell of the line-sweep demonstration.
class RulerLiangZhuNodeCtrl : public RulerBingoGridNode {
 public:
  void DoNodeSelect() override;
  void ShowSelectEffect();
};

/// Special type 1 sweeps its row, and 2 its column.
class RulerLiangZhuPanelCtrl : public RulerBingoPanelCtrl {
 public:
  void DoSelectBingoGirdNode(const DemoCell& node);
  void ResetNodes() override;

 private:
  enum SpecilType { kSweepsRow = 1, kSweepsColumn };

  void ChildStart() override;
};
