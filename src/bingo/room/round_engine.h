#pragma once

#include "bingo/room/room.h"

class ReziBingoReadingUICtrl;
class ReziBingoToolsUICtrl;

/// The round engine: draws the round's balls, calls one each interval, adds extra balls, and shows the missed numbers
/// at the end. The classic and the themed rooms both derive from it.
class ReziBingoGameUICtrl : public BingoGameUiCtrl {
 public:
  static inline Ref<ReziBingoGameUICtrl> instance;

  /// All the round's balls in calling order, and those that have been shown so far.
  const std::vector<int>& systemCallNumber() const { return _sysCallNumbers; }
  std::span<const int> showedNumbers() const { return std::span(_sysCallNumbers).first(_nowCallNumberCount); }
  bool sysCallNumberIsUseUp() const { return BallsLeft() == 0; }
  virtual bool CheckIsSelectInTarget(int number) const;
  /// Adds extra balls, as far as there are numbers left.
  void AddNumberBall(int count);
  /// A developer's aid: logs, and uses up, the planned outcomes of that many rounds.
  void Test(int testTimes);

  /// A ball is announced, a second after it was shown.
  Event<int> onChangeNumberBall;
  /// The last ball is shown.
  Event<> onChangeBallUseUp;
  /// Calling resumes with this many extra balls.
  Event<int> onAddNumber;

 protected:
  void ChildAwake() override;
  void ChildStart() override;
  void ChildUpdate() override { CaulatChangeNumberTime(); }
  void GameStart() override;
  void OnPanelSelectNumber(const Card& panel, const Cell& node, SelectType selectType) override;
  void DoGameOver(bool showMissed) override;
  /// The missed numbers, when asked for.
  void BeforeGameOverTip(bool showMissed, Action<> then) override;

  /// Gives the cards their targets, before they build their numbers.
  virtual void InitHaveBingoPanel() {}
  virtual void CreateSystemCallNumbers();
  /// The announcement: voice, counter, auto-daub and hint.
  virtual void OnChangeNumber(int number);
  virtual void ShowNumberHitTip(int number);
  virtual void OnNumberUseUp();
  virtual void ShowMissed(Action<> callback);

  Ref<ReziBingoToolsUICtrl> _toolUICtrl;
  Ref<ReziBingoReadingUICtrl> _readingUICtrl;

 private:
  int BallsLeft() const { return static_cast<int>(_sysCallNumbers.size()) - _nowCallNumberCount; }
  void StartCalling();
  void CaulatChangeNumberTime();
  void ChangeNumber();
  void DoGamingAddNumber(std::span<const int> balls);
  void DoNumberUseUpAddNumbr(std::span<const int> balls);

  std::vector<int> _sysCallNumbers;
  int _nowCallNumberCount = 0;
  /// The seconds since the last ball, while the calling runs.
  float _reziBingoChangeNumberSpeedFlage = 0;
  bool _reziBingoCanChangeNumber = false;
};
