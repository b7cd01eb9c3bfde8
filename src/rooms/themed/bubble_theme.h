#pragma once

#include "rooms/themed/theme_pieces.h"
#include "rooms/themed/themed_room.h"

/// The bubble ("PaoPao") over one cell: blue with two lives, red with one, popped with none.
struct FishGrilBingoNode {
  static constexpr int paopaoStartLife = ThemePieces::kBubbleLives;

  void SetPaoPaoByLife(int newLife);

  Cell node;
  int life = paopaoStartLife;
};

/// The bubble theme: a daub pops its own bubble and takes a life from each neighbour, and a neighbour that pops is
/// daubed too. The goal is to pop them all.
class FishGrilBingoPanelCtrl : public ThemedCard {
 public:
  GoalProgress Progress() const override;
  /// Pops the cell's bubble.
  void DoPaoPaoSelect(const Cell& node);
  void ChangeNeiborPaoPao(const Cell& node);

 private:
  void CreateUseNumbers() override;
  /// Keys enough cells for their daubs to pop every bubble, and returns how many.
  int SetKeyNodes();
  /// Shakes a bubble that has lost a life, and then shows what is left of it; a popped one is daubed.
  void ShowPaopaoChangeLifeAni(const Cell& node, int lifeBefore);
  /// A dry run: whether daubing these numbers in calling order pops every bubble.
  bool PopsAll(const std::vector<int>& numbers, bool centreHurts) const;

  std::vector<FishGrilBingoNode> fishGirdNodes;
};

class FishGrilBingoGameUiCtrl : public SpecilBingoGameCtrl {
  void DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) override;
  void OnFreeCentreLanded(const Card& panel, const Cell& node) override;
  void ShowPaoPaoBreakEffect(const Card& panel, const Cell& node);
};
