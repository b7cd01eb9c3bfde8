#pragma once

#include "bingo/room/round_engine.h"

/// What the classic and the themed rooms have in common: cards planned to win or lose, all power-ups on offer, one gate
/// for daubs, and a wait for the cards' closing effects.
class PlannedRoom : public ReziBingoGameUICtrl {
 protected:
  void ChildStart() override;
  void InitHaveBingoPanel() override;
  /// The gate. A daub that counts goes to `OnRightDaub`, an auto-daub only after a hand has pointed at the cell.
  void OnPanelSelectNumber(const Card& panel, const Cell& node, SelectType selectType) override;

  virtual void OnRightDaub(const Card& panel, const Cell& node, SelectType selectType) = 0;
  /// A tap on a number that has not been called.
  virtual void OnWrongDaub(const Card& panel, const Cell& node) = 0;

  /// Ends a card, and with the last one the play.
  void EndCard(const Card& panel);
  /// Sound and clip of a card's bingo; then the card's `panelThingIsOver` is set and the callback runs.
  void CelebrateBingo(const Card& panel, int bingos, Action<> callback);
  /// Calls back once every card's closing effect is over. A second request during the wait is ignored.
  virtual void WaitAllPanelDothing(Action<> callback);

 private:
  bool AnyEffectRunning();
};
