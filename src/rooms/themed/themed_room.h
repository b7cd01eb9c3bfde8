#pragma once

#include "bingo/room/planned_room.h"
#include "rooms/themed/goal_meter.h"

/// Base of the themed cards, which have one goal in place of the bingo patterns.
class ThemedCard : public BingoPanelCtrl {
 public:
  virtual GoalProgress Progress() const = 0;
  /// Counts the card's bingo, once.
  void ReachGoal();
  /// Brings the cell's look and the goal's display up to date after a daub.
  void ShowDaubed(const Cell& node);
  /// Once the card has ended: when a BINGO power-up won it, says so over the goal.
  void ShowWhatWon();

 protected:
  void ChildStart() override;
  /// Keys random cells and gives them these values as their `specilType`.
  void HideItems(Cells candidates, const std::vector<int>& items);
  Cells CellsAroundCentre() const;

 private:
  bool m_GoalReached = false;
};

/// Base of the themed rooms: a card ends when it reaches its goal, and the round after the last card's celebration.
class SpecilBingoGameCtrl : public PlannedRoom {
 protected:
  /// The standard patterns never count.
  Patterns GetBingoShape(const Card&) override { return {}; }
  void OnBingoCountChange(const Card& panel, int count) override;
  void OnStartOprationSelectIconArride(const Card& panel, const Cell& node) final;

  /// The daub itself; the themes add their own handling.
  virtual void DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType selectType);
  virtual void DoSpecilSelectErrorThing(const Card& panel, const Cell& node, SelectType selectType);
  /// The free daub has landed on the centre of a card in view. It does not pass `DoSpecilSelectRightThing`, as that of
  /// a card on another page does.
  virtual void OnFreeCentreLanded(const Card& /*panel*/, const Cell& /*node*/) {}
  /// Called once, when the card ends.
  virtual void SpecilBingoCountChange(const Card& /*panel*/, int /*count*/) {}
  virtual void DoSpcilBingoPanelGameOver(const Card& panel);
  /// The card's closing sequence; that of the last card ends the round.
  virtual void SpecilBingoPanelGameoverDoThing(const Card& panel);
  virtual void ShowSpecilBingoEffect(const Card& panel, Action<> callback) { CelebrateBingo(panel, 1, callback); }
  void SetSpecilBingoPanelGameOver(const Card& panel) { EndCard(panel); }

  /// The daub, for the themes that draw their own mark.
  static void DaubWithoutMark(const Card& panel, const Cell& node);

 private:
  void OnRightDaub(const Card& panel, const Cell& node, SelectType selectType) final;
  void OnWrongDaub(const Card& panel, const Cell& node) final {
    DoSpecilSelectErrorThing(panel, node, SelectType::Tap);
  }
};
