#pragma once

#include "rooms/themed/themed_room.h"

/// Base of the cards that are won by filling a bar. Only their keyed cells hold called numbers.
class CounterCard : public ThemedCard {
 public:
  GoalProgress Progress() const override { return {m_Count, m_BarSize}; }
  bool CheckGetBingo() const { return m_Count >= m_BarSize; }
  /// Adds what a cell is worth, once for each cell. Returns whether it did.
  bool Count(const Cell& node, int amount);

 protected:
  explicit CounterCard(int barSize) : m_BarSize(barSize) {}
  /// Keys one cell for each of the values.
  void CreateNumbers(const std::vector<int>& values);

 private:
  int m_BarSize;
  int m_Count = 0;
};

/// The flower theme: cells hide one to three flowers each.
class BellRingerBingoPanelCtrl : public CounterCard {
 public:
  static constexpr int maxFlowerCount = 30;

  BellRingerBingoPanelCtrl() : CounterCard(maxFlowerCount) {}

 private:
  void CreateUseNumbers() override;
  void PlantFlowers(int flowers, int cellCount);
};
class BellRingerBingoGameUICtrl : public SpecilBingoGameCtrl {
  void DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) override;
  void OnFreeCentreLanded(const Card& panel, const Cell& node) override { panel.As<CounterCard>()->Count(node, 1); }
  static void ShowFlower(const Cell& node);
};

/// The step theme: every daub is a step.
class TaiTanBingoPanelCtrl : public CounterCard {
 public:
  static constexpr int maxRounterCount = 15;

  TaiTanBingoPanelCtrl() : CounterCard(maxRounterCount) {}
  void AddRounter(const Cell& node);

 private:
  void CreateUseNumbers() override;
};
class TaiTanBingoGameUiCtrl : public SpecilBingoGameCtrl {
  void DoSpecilSelectRightThing(const Card& panel, const Cell& node, SelectType selectType) override;
  void OnFreeCentreLanded(const Card& panel, const Cell& node) override {
    panel.As<TaiTanBingoPanelCtrl>()->AddRounter(node);
  }
};
