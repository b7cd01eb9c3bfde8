#pragma once

#include "rooms/classic/thirteen_ways.h"

/// A thirteen-way room with a sun to tap. It flies to the fullest card and settles it at once, as it was planned.
class ClassBingoSunGameUICtrl : public ClassBingo13WayBingGameUICtrl {
  void ChildAwake() override;
  void GameStart() override;
  void DoGameOver(bool showMissed) override;
  void OnChangeNumber(int number) override;
  void ShowClassBingoEffect(const Card& panel, Action<> callback) override;

  void ShowSun();
  void HiddenSun();
  void OnClickSunButton();
  void OnCardSettled();
  /// Of the cards that have not ended, the first with the most daubs; empty when there is none.
  Card GetPanelByMaxSelectNnmberCount() const;

  Ref<Object> _sun;
  Ref<Object> _sunFlyObj;
};

/// Its card, on which the sun turns into a bingo or into a bomb.
class ClassBingoSunPanleCtrl : public ClassBingo13WayBingoPanleCtrl {
 public:
  void DoSunSelectThing(Action<> callback);

 private:
  void ChildAwake() override;
  void ShowWin(const Action<>& report);
  void ShowBomb(const Action<>& report);

  Ref<Object> _sun;
  Ref<Object> _bomb;
};
