#pragma once

#include "rooms/themed/themed_room.h"

/// What a cell's daub sweeps: its row, its column or nothing.
enum class LiangZhuGirdNodeType { Hori, Vert, None };

struct LiangZhuGirdNode {
  Cell node;
  LiangZhuGirdNodeType effectType = LiangZhuGirdNodeType::None;
};

/// The line-sweep theme: a few special cells sweep their row or column when they are daubed. The goal is every cell.
class LiangZhuPanelCtrl : public ThemedCard {
 public:
  /// Swept cells, and those that a power-up is flying to, count as done.
  GoalProgress Progress() const override;
  bool CheckGetBingo() const { return GetNodesBySelectState(ItemState::UnSelected).empty(); }
  /// Sounds the daub, and runs the cell's sweep if it has one.
  void DoSelectSpecil(const Cell& node);
  /// The cells that it would sweep.
  Cells SweptBy(const Cell& node) const;

 private:
  void ChildInit() override;
  void CreateUseNumbers() override;
  Cells CreateSpecillNodes(bool win);
  Cells GetSpecilEffectNodes(const Cells& specials) const;
  void CreateHaveBingoNumber(const Cells& specials);
  void CreateNoBingoNumber(const Cells& specials);

  std::vector<LiangZhuGirdNode> _liangzhuNodes;
};

class LiangZhuBingoGameUICtrl : public SpecilBingoGameCtrl {
  void DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) override;
};
