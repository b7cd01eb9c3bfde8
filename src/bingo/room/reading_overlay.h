#pragma once

#include <map>

#include "bingo/card/cell.h"

/// Base of the room's layer of notices and offers: the ready steps, the game-over tip and the rocket ("HuoJian").
class BingoTimeReadingUICtrl : public Component {
 public:
  static inline Ref<BingoTimeReadingUICtrl> instance;

  /// The ready steps take no time.
  void ShowReading123(const Action<>& callback) { callback(); }
  void ShowReadGo(const Action<>& callback) { callback(); }
  void ShowGameOverTip(Action<> callback);
  void ShowHuoJianAnimation(Vec3 position, Action<> callback = nullptr);

 protected:
  virtual void ChildAwake() {}
  virtual void ChildStart() {}
  virtual void RegisterEvent();
  virtual void ReomveEvent();
  virtual void OnCallNumberOver() {}
  virtual void OnGameStart() {}
  /// Nothing is offered once the round is over: the offers close.
  virtual void OnGameOver();
  virtual void OnNoBuyHuoJian();

  /// The button that offers the rocket.
  Ref<Object> _openBuyHuojianPanleButton;
  int m_BuyHuoJianCount = 0;

 private:
  void Awake() final;
  void Start() final { ChildStart(); }
  void OnDestroy() final { ReomveEvent(); }
  void OnClickShowBuyHuoJianPanel();
  void OnBuyHuoJian();
  void BuyHuoJianSucess();
  void OnClickStartNow();

  Ref<Object> _buyHuoJianPanel;
};

/// The reading overlay of every room. It adds the board of the 75 numbers, the extra-balls dialog, the missed-numbers
/// tip, the pointing hand and the power-ups' banners.
class ReziBingoReadingUICtrl : public BingoTimeReadingUICtrl {
 public:
  static inline Ref<ReziBingoReadingUICtrl> instance;

  // The board (number_board.cpp). It takes turns with the bingo feed.
  void CenterPanel();
  void HideenAndShowPanel(bool isShow);
  void ShowPanelNumberMissNumber(const std::vector<int>& numbers);
  void StopShowPanelNumberMissNumber();

  void ShowBuyAddBall();
  void HiddenBuyAddBall();
  void ShowMissedTip(int missCount);
  void ShowClickNodeHand(const Cell& node, Action<> callback);
  /// Dropped, without a call back, while another banner is shown.
  void ShowUseToolsTip(ItemType type, Action<> callback = nullptr);

 private:
  void ChildAwake() override;
  void ChildStart() override;
  void OnGameStart() override;
  void OnGameOver() override;
  void OnCallNumberOver() override;
  void OfferRocket();
  void OnClickBuyAddBall();
  void BuyAddBallSucess();

  void InitPanelNumbers();
  void OnChangeNumber(int number);
  void OnClickPanelShowAndHidden();

  Ref<Object> _buyAddBallUI;
  Ref<Object> _numberShowPanel;
  std::vector<Ref<Text>> _panelNumbers;
  std::map<int, Ref<Object>> _numberToBackSprite;
  /// False while the bingo feed is shown in the board's place. Only the toggle and the first bingo change it, so that
  /// the first bingo always brings the feed in and the toggle always moves the board.
  bool _panelNumberIsShow = true;
};
