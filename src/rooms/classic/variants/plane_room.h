#pragma once

#include "rooms/classic/thirteen_ways.h"

/// The jackpot strip: one row of five numbers, of which only extra balls can call all. Its jackpot is kept from round
/// to round and grows while one runs.
class ClassBingoFeijiSpecilPanelCtrl : public BingoPanelCtrl {
 public:
  static constexpr int jackpotStartCount = 2103182;

  /// Its five cells once all are daubed, and until then none.
  Cells GetBingoShape() const;
  void ShowBingoEffect() const;
  /// Adds the jackpot to the round's coins, and starts the stored one afresh.
  void DoGetJackPot();

 private:
  void ChildAwake() override;
  void CreatePaneleGird() override { SetGridSize(5, 1); }
  void CreateUseNumbers() override;

  void OnGameStart();
  /// Returns whether to go on.
  bool DoUpdateJackPot();
  void ShowJackpot() const;

  int64_t jackpotNowCount = jackpotStartCount;
};

/// The plane ("FeiJi") room: a thirteen-way room in which the jackpot strip takes the place of one card. A full strip
/// and a bingo on another card win the jackpot.
class ClassBingoFeiJiGameUICtrl : public ClassBingo13WayBingGameUICtrl {
 public:
  Ref<ClassBingoFeijiSpecilPanelCtrl> specilPanel;

 private:
  void ChildAwake() override;
  void CreatePanel(int panelCount) override;
  void OnPageChange(int step) override;
  Patterns GetBingoShape(const Card& panel) override;
  void DoGameOver(bool showMissed) override;
  void OnChangeNumber(int number) override;
  void ShowClassBingoEffect(const Card& panel, Action<> callback) override;

  void RegistSpecilPanelEvent();
  void CheckGetJackpot();
  bool IsStrip(const Card& panel) const { return panel.Get() == specilPanel.Get(); }
};

/// Its ordinary card.
class ClassBingoFeijiBingoPanelCtrl : public ClassBingo13WayBingoPanleCtrl {};
