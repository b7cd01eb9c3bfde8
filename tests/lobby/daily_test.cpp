#include "bingo/room/power_meter.h"
#include "data/player_global_data.h"
#include "data/player_sync.h"
#include "lobby/daily/daily_bonus.h"
#include "lobby/daily/daily_tasks.h"
#include "support/journeys/lobby_journey.h"

namespace {

int64_t Diamonds() { return PlayerGlobalData::PlayerDiamonCount(); }
void PassDays(int days) { Clock::ShiftWall(days * 86400.0); }

void Record(PlayerEvent event, int times, const std::string& data = "1") {
  for (int i = 0; i < times; ++i) PlayerDataManager::instance().SavePlayerEvent(event, data, false);
}

class Daily : public LobbyJourney {
 protected:
  /// Opens the calendar, taps Collect twice and waits until it has closed. Returns the title of today's cell.
  std::string CollectBonus() {
    Tap("Dalay");
    Step(0.6);
    std::string today;
    for (int day = 1; day <= 7; ++day) {
      const std::string cell = "Rewards/#" + std::to_string(day);
      if (IsShown(cell + "/BackGround/Yellow")) today = TextOf(cell + "/Title");
    }
    for (int i = 0; i < 2; ++i) Tap("DailyBounsUI/Content/Collect");
    Tap("DailyBounsUI/Content/Close");
    Step(0.6);
    return today;
  }

  /// From the lobby and back to it, using every power-up that the meter offers.
  void PlayFirstLevel() {
    TapLevel(1);
    Step(2);
    if (IsShown("BingoRuler_new")) Tap("BingoRuler_new/content/Close");
    TapWhenReady("CardSelect/#2");
    Tap("StartGame");
    Until("ClassBingo1");
    for (AwaitFirstBall(); !RoundIsOver() && !room().sysCallNumberIsUseUp(); Step(0.5)) {
      if (BingoPlayerPropManger::instance->powerType == PowerType::PowerUp) Tap("PropIcon");
      DaubCalledNumbers();
    }
    FinishRound();
    SitThroughResults();
    Tap("Buttons/Lobby");
    Until("DaTing");
    Step(2);
  }

  void LookAtTasks() {
    Tap("Tasks");
    Step(1.2);
  }
  void CloseTasks() {
    TapWhenReady("DailyChallengeUI/Content/Close");
    Step(0.6);
  }
};

TEST_F(Daily, TheBonusWalksThroughTheWeekAndStartsOverAfterAMissedDay) {
  BootToLobby();
  const int64_t diamonds = Diamonds();
  const int powerUps = BingoDataMannager::GetAllToolsCount();
  for (int day = 1; day <= 7; ++day) {
    EXPECT_EQ(CollectBonus(), "Day " + std::to_string(day));
    EXPECT_EQ(CollectBonus(), "Day " + std::to_string(day));
    PassDays(1);
  }
  EXPECT_EQ(Diamonds(), diamonds + 30 + 40 + 60 + 150);
  EXPECT_EQ(BingoDataMannager::GetAllToolsCount(), powerUps + 3 + 4 + 5);
  EXPECT_EQ(CollectBonus(), "Day 1");
  PassDays(1);
  EXPECT_EQ(CollectBonus(), "Day 2");
  PassDays(2);
  EXPECT_EQ(CollectBonus(), "Day 1");
}

TEST_F(Daily, OnlyALaterDateMakesTheBonusCollectableAgain) {
  BootToLobby();
  CollectBonus();  // On 10 June 2026.
  for (const auto& [days, collectable] :
       {std::pair{0, false}, {1, true}, {21, true}, {205, true}, {-1, false}, {-15, false}, {-170, false}}) {
    PassDays(days);
    EXPECT_EQ(DailyBounsUICtrl::TodayCanReward(), collectable) << days << " days later";
    PassDays(-days);
  }
}

TEST_F(Daily, ACalendarLeftOpenWhileTheDayTurnsIsShownAnewBeforeItPays) {
  BootToLobby();
  CollectBonus();
  PassDays(1);
  Tap("Dalay");
  TapWhenReady("DailyBounsUI/Content/Collect");
  Step(2);
  PassDays(1);
  Tap("Dalay");
  Step(0.6);
  EXPECT_TRUE(IsShown("Rewards/#2/Markd"));
  // Day 3 is due, but the calendar is left open over two midnights: the chain breaks, and Day 1 is due instead.
  PassDays(2);
  const int64_t diamonds = Diamonds();
  Tap("DailyBounsUI/Content/Collect");
  Step(1);
  EXPECT_EQ(Diamonds(), diamonds);
  TapWhenReady("DailyBounsUI/Content/Collect");
  EXPECT_EQ(Diamonds(), diamonds + 30);
  EXPECT_TRUE(IsShown("Rewards/#1/Markd") && !IsShown("Rewards/#2/Markd"));
}

TEST_F(Daily, TasksCountTodayOnlyAndPayOnceWhenAllAreDone) {
  BootToLobby(10);
  Record(PlayerEvent::WinBingo, 1, "50");
  PassDays(1);
  CollectBonus();
  Record(PlayerEvent::WinBingo, 2, "4");
  Record(PlayerEvent::UsePower, 9);
  LookAtTasks();
  EXPECT_EQ(TextOf("TaskList/Viewport/Content/#5/Progress"), "8/6");
  EXPECT_TRUE(IsShown("sli_5"));
  EXPECT_FALSE(IsShown("sli_6") || IsShown("DailyChallengeRewardUI"));
  CloseTasks();

  Record(PlayerEvent::UsePower, 1);
  const int64_t diamonds = Diamonds();
  LookAtTasks();
  TapWhenReady("DailyChallengeRewardUI/Content/Collect");
  CloseTasks();
  EXPECT_EQ(Diamonds(), diamonds + 140);
  LookAtTasks();
  EXPECT_TRUE(IsShown("sli_6"));
  EXPECT_FALSE(IsShown("DailyChallengeRewardUI"));
}

// The bingos of each win come from the player's records, which may hold anything: their sum stops at the top.
TEST_F(Daily, BingosRecordedInHugeNumbersCountAsMany) {
  BootToLobby(10);
  Record(PlayerEvent::WinBingo, 2, std::to_string(std::numeric_limits<int>::max()));
  const std::optional<int> progress = DailyChanllengeUiCtrl::GetTaskProgress(Json{{"type", "WinBingo"}});
  EXPECT_EQ(progress, std::numeric_limits<int>::max());
}

TEST_F(Daily, AllTasksCanBeDoneOfflineByPlaying) {
  BootToLobby(30);  // Past the levels whose popups come after every round.
  CollectBonus();
  Tap("TopBar/Power/Add");
  TapWhenReady("Basic/Buy");
  Tap("BuyCoinAndDiamonShopUI/Content/CloseButton");
  for (int round = 0; !IsShown("DailyChallengeRewardUI"); ++round) {
    ASSERT_LT(round, 10);
    if (round > 0) CloseTasks();
    PlayFirstLevel();
    LookAtTasks();
  }
}

TEST_F(Daily, TheTimedBonusPaysOnceEveryTwoHours) {
  BootToLobby(12);
  const int64_t diamonds = Diamonds();
  Clock::ShiftWall(7100);
  Step(1.1);
  EXPECT_THAT(TextOf("TimedBonus/Time"), testing::StartsWith("00:01:"));
  EXPECT_FALSE(IsShown("TimedBonus/Collect"));
  Clock::ShiftWall(100);
  Until("TimedBonus/Collect", 1.1);
  for (int i = 0; i < 2; ++i) Tap("TimedBonus/Collect");
  EXPECT_EQ(Diamonds(), diamonds + 72);
  Until("TimedBonus/Time", 2);
  ReopenLobby();
  EXPECT_THAT(TextOf("TimedBonus/Time"), testing::StartsWith("01:59:5"));
}

}  // namespace
