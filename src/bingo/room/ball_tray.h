#pragma once

#include <deque>

#include "bingo/room/tool_overlay.h"

/// The tool overlay of every room: the ball being called, the tray of the last five, the balls-left counter, the
/// add-ball button, and the countdown that ends the round once the balls have run out.
class ReziBingoToolsUICtrl : public BingoToolUiCtrl {
 public:
  void PlayBallStartShowAnimation(const Ref<Object>& ball);
  /// Rolls the ball into the tray.
  void AddBall(const Ref<Object>& ball);
  void ShowLeftNumber(int count);
  /// Keeps the countdown and its button from ending the round while something that was paid for is on its way.
  void HoldEnd(float seconds);

 private:
  void ChildAwake() override;
  void ChildStart() override;
  void ChildUpdate() override { UpdateGameOverTimeTip(); }

  void DoBallMove();
  void OnChangeBallUseUp();
  void OnAddNumber(int) { ShowGameOverTimeTip(false); }
  void CreateddBallButton();
  void OnClickAddBallButton(const Ref<Object>& button);
  /// The add-ball button is an offer, and goes with the others when the round ends.
  void OnGameOver();
  void ShowGameOverTimeTip(bool isShow);
  void UpdateGameOverTimeTip();
  void StopTime();

  /// The newest first.
  std::deque<Ref<Object>> _ballContainer;
  Ref<Object> m_AddBallButton;
  bool _isShowAddBallButton = true;
  bool _isUpdateTime = false;
  float _totalTime = 0;
  double m_HeldUntil = 0;
};
