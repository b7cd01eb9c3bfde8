#pragma once

#include "bingo/room/planned_room.h"

/// Base of the classic rooms: a card ends at its first bingo, and the round when the last card has celebrated.
class ClassBingoGameMainUICtrl : public PlannedRoom {
 protected:
  void OnBingoCountChange(const Card& panel, int cout) override;
  void OnPanelGameover(const Ref<Component>& panle) override;

  virtual void DoClassSelectRightThing(const Card& panel, const Cell& node, SelectType selectType);
  virtual void DoClassSelectErrorThing(const Card& panel, const Cell& node, SelectType selectType);
  /// Called once, when the card ends.
  virtual void ClassBingoCountChange(const Card& /*panel*/, int /*count*/) {}
  virtual void DoClassBingoPanelGameOver(const Card& panel);
  /// The card's closing sequence; that of the last card ends the round.
  virtual void ClassBingoPanelGameoverDoThing(const Card& panel);
  virtual void ShowClassBingoEffect(const Card& panel, Action<> callback) {
    CelebrateBingo(panel, panel->bingoCount(), callback);
  }
  void SetClassBingoPanelGameOver(const Card& panel) { EndCard(panel); }

 private:
  void OnRightDaub(const Card& panel, const Cell& node, SelectType selectType) final;
  void OnWrongDaub(const Card& panel, const Cell& node) final { DoClassSelectErrorThing(panel, node, SelectType::Tap); }
};

/// A classic card with nothing of its own. Its numbers ignore its planned outcome.
class ClassBingoPanleCtrl : public BingoPanelCtrl {};

/// Every cell of a card but the free centre, in random order.
Cells ShuffledOuterCells(const BingoPanelCtrl& card);
