/*
 * Moves called balls through a tray kept as a newest-first deque, and runs the closing phase of a
 * round. When the balls run out, an add-ball button may be offered and, after a delay, a countdown
 * starts; a newly added number cancels it. The countdown and its button both finish in `StopTime`,
 * which `HoldEnd` can block for a while. Many steps are delayed, so the callbacks check again
 * whether their object or the situation still holds.
 */
#include "bingo/room/ball_tray.h"

#include "bingo/data/round_data.h"
#include "bingo/room/power_meter.h"
#include "bingo/room/reading_overlay.h"
#include "bingo/room/round_engine.h"
#include "bingo/settings_dialog.h"
#include "core/message_bus.h"
#include "engine/base/clock.h"
#include "ui/animation/clip_playback.h"
#include "ui/animation/linear_tween.h"
#include "ui/copies.h"

REGISTER_COMPONENT(ReziBingoToolsUICtrl);

namespace {
constexpr size_t _containerMaxCount = 5;
constexpr float kSlotWidthInBalls = 1.1f;
constexpr float kShrinkTime = 0.5f;
constexpr float kRollTime = 1;
constexpr float kRollStagger = 0.1f;
constexpr float kCountdownDelay = 3;
}  // namespace

void ReziBingoToolsUICtrl::ChildAwake() {
  Get<Button>("menu")->onClick += [] { BingoSetUICtrl::Show(BingoSetUICtrl::RoomMenu, true); };
  Get<Button>("GameTime/EndButton")->onClick += Bind(&ReziBingoToolsUICtrl::StopTime);
}

void ReziBingoToolsUICtrl::ChildStart() {
  ReziBingoGameUICtrl::instance->onChangeBallUseUp += Bind(&ReziBingoToolsUICtrl::OnChangeBallUseUp);
  ReziBingoGameUICtrl::instance->onAddNumber += Bind(&ReziBingoToolsUICtrl::OnAddNumber);
  MessageManger::instance().AddEvent(ProjectMessage::GameOver, Bind(&ReziBingoToolsUICtrl::OnGameOver));
}

// Just the entrance at the call position; the ball joins the tray when `AddBall` is called.
void ReziBingoToolsUICtrl::PlayBallStartShowAnimation(const Ref<Object>& ball) {
  ball->SetParent(Child("Ball"));
  ball->SetPosition(m_BallAnimaTionCreatePos->Position());
  AnimationExtent::OrderPlay(ball->Get<Animation>(), "ReziNumberBall");
}

void ReziBingoToolsUICtrl::ShowLeftNumber(int count) { Get<Text>("NumberLeft/Text")->text = std::to_string(count); }

void ReziBingoToolsUICtrl::AddBall(const Ref<Object>& ball) {
  if (!ball) return;
  ball->SetParent(Child("BallContaner/BallContaner"), true);
  _ballContainer.push_front(ball);
  // With room left the balls roll at once. Otherwise the oldest shrinks first, and the roll starts
  // when it is destroyed, so the others do not move into a slot still occupied.
  if (_ballContainer.size() <= _containerMaxCount) return DoBallMove();
  while (_ballContainer.size() > _containerMaxCount) {
    LinerTween::LinerScaleTo(_ballContainer.back(), Vec3{0}, kShrinkTime);
    DestroyAfter(_ballContainer.back(), kShrinkTime, Bind(&ReziBingoToolsUICtrl::DoBallMove));
    _ballContainer.pop_back();
  }
}

void ReziBingoToolsUICtrl::DoBallMove() {
  const Vec3 slotStep{m_BallShowPos->WorldRect().Size().x * kSlotWidthInBalls, 0, 0};
  for (size_t slot = 0; slot < _ballContainer.size(); ++slot) {
    const Ref<Object> ball = _ballContainer[slot];
    // The oldest ball moves first, which opens the way for the next. With five balls, slot 4
    // starts at once and slot 0 after 0.4 seconds. A ball may be destroyed during that wait, hence
    // the check inside.
    After((_ballContainer.size() - 1 - slot) * kRollStagger, [this, ball, offset = slotStep * float(slot)] {
      if (!ball) return;
      LinerTween::LinerMoveTo(ball, m_BallAnimaTionDestroyPos->Position() + offset, kRollTime);
      // Scales the ball to the width of the show marker: a marker 100 wide and a ball 80 wide give
      // 1.25.
      LinerTween::LinerScaleTo(ball, Vec3{m_BallShowPos->Size().x / ball->Size().x}, kRollTime / 2);
      AnimationExtent::OrderPlay(ball->Get<Animation>(), "ReziBallRotation");
    });
  }
}

void ReziBingoToolsUICtrl::OnChangeBallUseUp() {
  // While the button is still on offer, the last ball gets one call interval before the button
  // appears. The flag is read again afterwards, because the game may have ended meanwhile.
  After(_isShowAddBallButton ? BingoDataMannager::callNumberSpeedToTime() : 0, [this] {
    if (_isShowAddBallButton && BingoDataMannager::gameState != GameState::GameOver) CreateddBallButton();
    After(kCountdownDelay, [this] {
      // A quick buyer has extra balls by now.
      if (ReziBingoGameUICtrl::instance->sysCallNumberIsUseUp()) ShowGameOverTimeTip(true);
    });
  });
}

void ReziBingoToolsUICtrl::CreateddBallButton() {
  const Ref<Object> button = ShowCopy(Child("Ball/AddBallButton"));
  m_AddBallButton = button;
  PlayBallStartShowAnimation(button);
  button->Get<Button>()->onClick += Bind([this, button] { OnClickAddBallButton(button); });
  // After its entrance the button takes a place in the tray and is pushed along like a ball. If it
  // was clicked away within that second, it is not added.
  After(1, [this, button] {
    if (button) _ballContainer.push_front(button);
  });
}

void ReziBingoToolsUICtrl::OnClickAddBallButton(const Ref<Object>& button) {
  if (BingoDataMannager::gameState == GameState::GameOver) return;  // It is on its way out.
  _isShowAddBallButton = false;
  ReziBingoReadingUICtrl::instance->ShowBuyAddBall();
  // Removed from the deque before it is destroyed, so that `DoBallMove` does not reserve a slot
  // for it.
  std::erase(_ballContainer, button);
  button->Destroy();
}

void ReziBingoToolsUICtrl::OnGameOver() {
  _isShowAddBallButton = false;
  if (!m_AddBallButton) return;
  std::erase(_ballContainer, m_AddBallButton);
  LinerTween::LinerScaleTo(m_AddBallButton, Vec3{0}, kShrinkTime);
  DestroyAfter(m_AddBallButton, kShrinkTime);
}

// Swaps the power meter for the countdown or back. Each showing starts again from the full time.
void ReziBingoToolsUICtrl::ShowGameOverTimeTip(bool isShow) {
  BingoPlayerPropManger::instance->SetActive(!isShow);
  Child("GameTime")->SetActive(isShow);
  _isUpdateTime = isShow;
  if (!isShow) return;
  _totalTime = static_cast<float>(BingoDataMannager::GetCountDownTime());
  ShowTime(static_cast<int>(_totalTime));
}

void ReziBingoToolsUICtrl::UpdateGameOverTimeTip() {
  if (!_isUpdateTime || BingoDataMannager::gameState != GameState::Playing) return;
  // Clamped so that the test for exactly 0 below works: 0.01 left minus a 0.02 frame gives 0. If a
  // hold makes `StopTime` refuse, `_isUpdateTime` stays set and the next frame tries again.
  _totalTime = std::max(_totalTime - Clock::DeltaTime(), 0.0f);
  ShowTime(static_cast<int>(_totalTime));
  if (_totalTime == 0) StopTime();
}

// Stores a point in time, not a duration: a hold of 2 seconds set at time 10 blocks `StopTime`
// until 12.
void ReziBingoToolsUICtrl::HoldEnd(float seconds) { m_HeldUntil = Clock::Time() + seconds; }

void ReziBingoToolsUICtrl::StopTime() {
  if (BingoDataMannager::gameState == GameState::GameOver || Clock::Time() < m_HeldUntil) return;
  _isUpdateTime = false;
  ReziBingoGameUICtrl::instance->EndRound(true);
}
