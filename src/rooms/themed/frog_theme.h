#pragma once

#include "rooms/themed/path_theme.h"

/// The frog ("QingWa") sits on the first daubed cell of the bottom row and hops up over daubed cells. The card is won
/// when its cell is joined to the top row, even by a way that leads down for a while.
class QingWaWangziPanelCtrl : public PathCard {
 public:
  /// Puts the frog on the cell, if that is its first chance.
  void ShowQingWa(const Cell& node);
  /// Hops to the highest row in reach.
  void MoveQingWa();
  /// Hops along the winning chain and on to the princess.
  void MoveQingWabyPath(const Cells& chain, Action<> callback);
  void HiddenHeadPic();

  Cell qingwaPos;

 private:
  Cells ChainStarts() const override { return qingwaPos ? Cells{qingwaPos} : Cells{}; }
  Cells ChainSteps(const Cell& node) const override { return GetNeighborNode(node); }
  Ref<Object> qingWa() const { return Child("Qingwa"); }
  Ref<Object> princess() const { return Child("BingoEffect/GongGu"); }
  /// Returns the time that it takes.
  float HopAlong(const Cells& route);
};

class QingWaWangziGameUiCtrl : public PathRoom {
  void DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) override;
  /// The frog's walk shows the chain instead.
  void SpecilBingoCountChange(const Card&, int) override {}
  void ShowSpecilBingoEffect(const Card& panel, Action<> callback) override;
};
