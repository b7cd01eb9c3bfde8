/*
 * Runs the calling of balls on one list and one counter: balls before the counter have been shown,
 * the rest are still to come. A frame timer shows the next ball, and a delayed event then
 * announces it to the voice, the auto-daub and the hints. Daubs are checked against the shown part
 * of the list. Extra balls are appended to its end, and if calling had already stopped they start
 * it again after a new ready step.
 */
#include "bingo/room/round_engine.h"

#include <fmt/core.h>
#include "bingo/card/number_lists.h"
#include "bingo/data/round_data.h"
#include "bingo/room/ball_tray.h"
#include "bingo/room/power_meter.h"
#include "bingo/room/reading_overlay.h"
#include "core/common_tools.h"
#include "core/message_bus.h"
#include "core/util.h"
#include "engine/base/clock.h"
#include "resources/sound_manager.h"

REGISTER_COMPONENT(ReziBingoGameUICtrl);

namespace {
constexpr int _sysCallNnmbersCount = 29;
constexpr float kAnnouncementDelay = 1;
constexpr float kAutoDaubDelay = 0.5f;
constexpr float kExtraBallsDelay = 1;
constexpr float kMissedNumbersTime = 3;
}  // namespace

void ReziBingoGameUICtrl::ChildAwake() {
  instance = this;
  // The list must exist before ChildStart, which shows the number of balls left.
  CreateSystemCallNumbers();
}

void ReziBingoGameUICtrl::CreateSystemCallNumbers() {
  _sysCallNumbers = BingoNumberCreater::CreateSystemCallNumber(_sysCallNnmbersCount);
}

void ReziBingoGameUICtrl::ChildStart() {
  _toolUICtrl = BingoToolUiCtrl::instance.As<ReziBingoToolsUICtrl>();
  _readingUICtrl = ReziBingoReadingUICtrl::instance;
  onChangeNumberBall += Bind(&ReziBingoGameUICtrl::OnChangeNumber);
  _toolUICtrl->ShowLeftNumber(BallsLeft());
  if (m_Panels.size() <= 2) _readingUICtrl->CenterPanel();
  InitHaveBingoPanel();
}

void ReziBingoGameUICtrl::GameStart() {
  BingoGameUiCtrl::GameStart();
  StartCalling();
}

void ReziBingoGameUICtrl::StartCalling() {
  // Also reached from the delayed ready step after extra balls, by which time the round may have
  // ended.
  if (BingoDataMannager::gameState != GameState::Playing) return;
  _reziBingoCanChangeNumber = true;
  ChangeNumber();
}

void ReziBingoGameUICtrl::CaulatChangeNumberTime() {
  // The timer gathers no time outside play or once the balls are used up, so the interval does not
  // run on meanwhile.
  if (BingoDataMannager::gameState != GameState::Playing || !_reziBingoCanChangeNumber) return;
  _reziBingoChangeNumberSpeedFlage += Clock::DeltaTime();
  if (_reziBingoChangeNumberSpeedFlage >= BingoDataMannager::callNumberSpeedToTime()) ChangeNumber();
}

void ReziBingoGameUICtrl::ChangeNumber() {
  _reziBingoChangeNumberSpeedFlage = 0;
  // The counter moves on as the ball is shown, so its number can be daubed during the second
  // before it is announced. Calling past the end would make at() throw; the stop below prevents
  // that.
  const int number = _sysCallNumbers.at(_nowCallNumberCount++);
  const Ref<Object> ball = _toolUICtrl->CreateBall(number);
  _toolUICtrl->PlayBallStartShowAnimation(ball);
  After(kAnnouncementDelay, [this, number, ball] {
    // The ball makes way a second before the next one comes.
    After(BingoDataMannager::callNumberSpeedToTime() - 2, [this, ball] { _toolUICtrl->AddBall(ball); });
    onChangeNumberBall(number);
  });
  if (!sysCallNumberIsUseUp()) return;
  // Stopped before the listeners hear of it, so that the timer cannot ask for a ball beyond the
  // list.
  _reziBingoCanChangeNumber = false;
  onChangeBallUseUp();
  OnNumberUseUp();
}

void ReziBingoGameUICtrl::OnChangeNumber(int number) {
  SoundManager::instance().PlayNumber(number);
  _toolUICtrl->ShowLeftNumber(BallsLeft());
  // The setting is read at the announcement: switching it off within the next half second does not
  // hold back this daub.
  if (BingoDataMannager::reziBingoIsAutoSelectNumber()) {
    After(kAutoDaubDelay, [this, number] { AutoSelectNumber(number, BingoPanelState::Playing); });
  }
  ShowNumberHitTip(number);
}

void ReziBingoGameUICtrl::ShowNumberHitTip(int number) {
  // With auto-daub on, the cell is about to be marked anyway, so no hint is given.
  if (BingoDataMannager::reziBingoIsAutoSelectNumber() || !BingoDataMannager::IsHitCallNumber()) return;
  for (const Card& card : m_Panels) card->ShowNumberHitTip(number);
}

void ReziBingoGameUICtrl::OnNumberUseUp() { MessageManger::SendMessage(ProjectMessage::CallNumberOver); }

bool ReziBingoGameUICtrl::CheckIsSelectInTarget(int number) const {
  return CommonTools::Contains(showedNumbers(), number);
}

void ReziBingoGameUICtrl::OnPanelSelectNumber(const Card& panel, const Cell& node, SelectType) {
  // A number not yet shown gets the error mark and adds nothing to the power-up charge.
  if (!CheckIsSelectInTarget(node->number)) return panel->DoSelectErrorNode(node);
  panel->DoSelectRightNode(node);
  BingoPlayerPropManger::instance->UpDateToolsCharge();
}

void ReziBingoGameUICtrl::AddNumberBall(int count) {
  std::vector<int> uncalled = BingoDataMannager::CreateNumbersForRange(1, kHighestNumber + 1, kHighestNumber);
  // Takes out the whole list, including balls still to come, so no number can be called twice.
  CommonTools::ExceptList(uncalled, _sysCallNumbers);
  const std::vector<int> balls = CommonTools::RandomGet(uncalled, count);
  // With no number left, going on would restart the calling with nothing to call.
  if (balls.empty()) return;
  // Decided before the balls are appended, since appending makes the list no longer used up. More
  // balls added during the restart delay find some left, so they just join the list and no second
  // restart is set off.
  sysCallNumberIsUseUp() ? DoNumberUseUpAddNumbr(balls) : DoGamingAddNumber(balls);
}

void ReziBingoGameUICtrl::DoGamingAddNumber(std::span<const int> balls) {
  _sysCallNumbers.insert(_sysCallNumbers.end(), balls.begin(), balls.end());
  _toolUICtrl->ShowLeftNumber(BallsLeft());
}

void ReziBingoGameUICtrl::DoNumberUseUpAddNumbr(std::span<const int> balls) {
  DoGamingAddNumber(balls);
  After(kExtraBallsDelay, [this, count = static_cast<int>(balls.size())] {
    onAddNumber(count);
    _readingUICtrl->ShowReadGo(Bind(&ReziBingoGameUICtrl::StartCalling));
  });
}

void ReziBingoGameUICtrl::DoGameOver(bool showMissed) {
  BingoGameUiCtrl::DoGameOver(showMissed);
  MessageManger::SendMessage(ProjectMessage::GameOver);
}

void ReziBingoGameUICtrl::BeforeGameOverTip(bool showMissed, Action<> then) {
  // Both branches must end by running the callback, because the tip and the results wait for it.
  showMissed ? ShowMissed(std::move(then)) : then();
}

void ReziBingoGameUICtrl::ShowMissed(Action<> callback) {
  // With no card still playing there is nothing to point out, so the three-second wait is skipped.
  if (CheckAllPanelIsGameOver()) return callback();
  std::vector<int> missed;
  for (const Card& card : GetBingoPanelCtrlsByState(BingoPanelState::Playing)) {
    const Cells nodes = card->GetSelectMissNodes(_sysCallNumbers);
    card->ShowSeletMissNumber(nodes);
    // Duplicates stay in: a number missed on two cards counts as two in the tip.
    for (const Cell& node : nodes) missed.push_back(node->number);
  }
  _readingUICtrl->ShowMissedTip(static_cast<int>(missed.size()));
  _readingUICtrl->ShowPanelNumberMissNumber(missed);
  After(kMissedNumbersTime, [this, callback] {
    _readingUICtrl->StopShowPanelNumberMissNumber();
    callback();
  });
}

void ReziBingoGameUICtrl::Test(int testTimes) {
  int total = 0;
  for (int round = 1; round <= testTimes; ++round) {
    int winners = 0;
    // One outcome is taken for each card in each round, so four cards over ten rounds take 40.
    for (size_t card = 0; card < m_Panels.size(); ++card) winners += BingoDataMannager::nowCardBingoCount();
    Util::Log(fmt::format("round {}: {} of {} cards win", round, winners, m_Panels.size()));
    total += winners;
  }
  Util::Log(fmt::format("{} cards win in {} rounds", total, testTimes));
  BingoDataMannager::SaveProbalityData();
}
