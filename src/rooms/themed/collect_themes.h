#pragma once

#include "rooms/themed/themed_room.h"

/// Base of the cards that hide items under their cells. A card built to lose hides too few.
class CollectCard : public ThemedCard {
 public:
  GoalProgress Progress() const override { return {m_Collected, m_Needed}; }
  /// Counts and shows what a daubed cell hides.
  void Collect(const Cell& node);

 protected:
  CollectCard(int needed, int fewest) : m_Needed(needed), m_Fewest(fewest) {}

  void CreateUseNumbers() override;
  /// The `specilType` of each of that many items.
  virtual std::vector<int> ChooseItems(int count) const { return std::vector<int>(count, 1); }
  /// Not the free centre, whose daub on the page in view would not collect the item.
  virtual Cells HidingPlaces() const { return CellsAroundCentre(); }
  virtual bool CompletesGoal(const Cell&) const { return m_Collected == m_Needed; }
  virtual void ShowFind(const Cell& node) = 0;

  /// The child of `slots` that the latest find fills; they are filled in a random order.
  Ref<Object> SlotOfLatestFind(const Ref<Object>& slots) const {
    return slots->ChildAt(m_SlotOrder.at(m_Collected - 1));
  }

 private:
  int m_Needed;
  int m_Fewest;
  int m_Collected = 0;
  std::vector<int> m_SlotOrder;
};

/// Base of their rooms.
class CollectRoom : public SpecilBingoGameCtrl {
 protected:
  void DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) override;
  virtual bool ShowsDaubMark(const Cell& node) const { return node->specilType == 0; }
};

/// The puzzle theme: six pieces ("Plazz") fly into the card's picture.
class HueBingoPanelCtrl : public CollectCard {
 public:
  static constexpr int maxPlazzCount = 6;

  HueBingoPanelCtrl() : CollectCard(maxPlazzCount, 3) {}
  void ShowHeartAnimation();

 private:
  void ShowFind(const Cell& node) override;
};
class HueBingoGameUICtrl : public CollectRoom {
  void ShowSpecilBingoEffect(const Card& panel, Action<> callback) override;
};

/// The diamond theme: five diamonds fly into the card's row.
class AiJiYanHouPanelCtrl : public CollectCard {
 public:
  static constexpr int targetDiamonCount = 5;

  AiJiYanHouPanelCtrl() : CollectCard(targetDiamonCount, 3) {}

 private:
  void ShowFind(const Cell& node) override;
};
class AijiYanhouBingoGameCtrl : public CollectRoom {};

/// The rescue theme: characters 1 to 4 hide on the card, and finding the fourth wins.
class JinGangBingoPanelCtrl : public CollectCard {
 public:
  static constexpr int kRescued = 4;

  JinGangBingoPanelCtrl() : CollectCard(kRescued, kRescued - 1) {}
  GoalProgress Progress() const override { return {m_IsRescued, 1}; }

 private:
  std::vector<int> ChooseItems(int count) const override;
  bool CompletesGoal(const Cell& node) const override { return node->specilType == kRescued; }
  void ShowFind(const Cell& node) override;

  bool m_IsRescued = false;
};
class JinGangBInoGameUiCtrl : public CollectRoom {
  void OnStartOpration(const Card& panel, const Cell& node) override;
  bool ShowsDaubMark(const Cell&) const override { return false; }
};

/// The nine-item theme: a card of four rows, with no free cell, hides nine different things.
class SleepGirlBingoPanleCtrl : public CollectCard {
 public:
  static constexpr int allSpecilTypeCount = 9;

  SleepGirlBingoPanleCtrl() : CollectCard(allSpecilTypeCount, 5) {}

 private:
  void CreatePaneleGird() override { SetGridSize(5, 4); }
  std::vector<int> ChooseItems(int count) const override;
  Cells HidingPlaces() const override { return cells(); }
  void ShowFind(const Cell& node) override;
};
class SleepGirBingoGameUICtrl : public CollectRoom {
  void OnStartOpration(const Card&, const Cell&) override {}
  bool ShowsDaubMark(const Cell& node) const override { return node->specilType != 0; }
};
