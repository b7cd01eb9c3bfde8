#include <sys/inotify.h>

#include <csignal>

#include "bingo/room/power_meter.h"
#include "data/player_global_data.h"
#include "data/player_sync.h"
#include "engine/base/application.h"
#include "lobby/daily/daily_bonus.h"
#include "lobby/daily/daily_tasks.h"
#include "support/aimed_kill.h"
#include "support/child_process.h"
#include "support/journeys/lobby_journey.h"

namespace {

int64_t Diamonds() { return PlayerGlobalData::PlayerDiamonCount(); }
void PassDays(int days) { Clock::ShiftWall(days * 86400.0); }

namespace fs = std::filesystem;

/// Another copy of the game on this test's data folder, at this test's time.
void StartAnother(OtherPlayer& game) {
  const double behind = std::chrono::duration<double>(Clock::WallNow() - std::chrono::system_clock::now()).count();
  game.Command("clock " + std::to_string(behind));
  ReachLobby(game);
}

/// The player's event records lie beside the stores, in a folder of the same user's name.
fs::path RecordsFolder(const fs::path& data) {
  const fs::path store = Find(data, kStoreFile).value().parent_path();
  return store.parent_path().parent_path() / "DataBase" / store.filename();
}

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

// The note that today's reward has been paid and the debt of the reward reach the disk in one write, and the record
// of it follows: a kill after either write leaves it paid once, at the next start.
TEST_F(Daily, TheTasksRewardIsPaidOnceWhateverWriteAKillFollows) {
  BootToLobby(10);
  // This game is never stepped again: it only records each day's events, and copies of it play on its folder.
  const fs::path data = Application::Get().persistentDataPath;
  const std::string device = data.filename();
  const Holdings reward{3000, DailyChanllengeUiCtrl::DiamondsAt(10), 0, 3};
  for (const bool aimAtTheRecord : {true, false}) {
    PassDays(1);
    Record(PlayerEvent::CollectedDailyBounds, 1);
    Record(PlayerEvent::WinBingo, 1, "6");
    Record(PlayerEvent::UsePower, 10);
    PlayerEventRcoder::Save();
    Holdings before;
    {
      OtherPlayer game(device);
      StartAnother(game);
      before = Holdings::Of(game);
      game.Tap("Tasks");
      game.Step(0.5);
      AimedKill aimed(game.process.Id(), aimAtTheRecord
                                             ? Aim{RecordsFolder(data), IN_CLOSE_WRITE, PlayerEventRcoder::dataBaseName}
                                             : Aim::AfterTheNextSave(data));
      game.process.WriteLine("step 2");
      aimed.Missed();
      game.process.Kill(SIGKILL);
    }
    OtherPlayer game(device);
    StartAnother(game);
    game.Step(1.5);
    game.Tap("Tasks");
    game.Step(1.5);
    if (game.IsShown("DailyChallengeRewardUI")) game.Tap("DailyChallengeRewardUI/Content/Collect");
    game.Step(3);
    EXPECT_EQ(Holdings::Of(game) - before, reward) << (aimAtTheRecord ? "killed at the record" : "killed at the save");
  }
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
