/*
 * Takes a new player from the lobby through the first round, the level-up, the bonuses and
 * quitting, then starts a second process on the same data and compares the two. FinishTheSitting
 * runs these steps in a fixed order, since each begins where the one before has left the game.
 * Both tests end in it and differ in how the first room is reached: from built-in resources, or
 * from packs after one failed download and a second tap.
 */
#include <fmt/core.h>

#include "data/player_global_data.h"
#include "engine/base/application.h"
#include "rooms/level_packs.h"
#include "support/journeys/lobby_journey.h"
#include "support/local_server.h"

namespace {

/// A new player's first sitting, by taps alone, and the next start.
class NewPlayer : public LobbyJourney {
 protected:
  void PlayTheFirstRound() {
    Until("BingoRuler_new");
    TapWhenReady("BingoRuler_new/content/Close");
    TapWhenReady("StartGame");
    Until("ClassBingo1");
    EXPECT_FALSE(IsShown("DaTing"));
    PlayByHand();
    FinishRound();
  }

  void LevelUpAndReturn() {
    TapWhenReady("PlayerUpLevel/Content/Reward/Collect", 90);
    SitThroughResults();
    Tap("Buttons/Contiune");
    Until("TipHaveBigLeveoOpen");
    Step(0.6);
    EXPECT_EQ(TextOf("TipHaveBigLeveoOpen/Content/TipText"), "You have unlocked A new Theme");
    Tap("TipHaveBigLeveoOpen/Content/Lobby");
    Until("DaTing");
    Step(2);
    EXPECT_FALSE(IsShown(LevelItem(2) + "/Lock") || IsShown("ClassBingo1") || IsShown("ClassBingoSummary"));
  }

  void CollectTheBonuses() {
    const int64_t diamonds = PlayerGlobalData::PlayerDiamonCount();
    TapWhenReady("Dalay");
    TapWhenReady("DailyBounsUI/Content/Collect");
    TapWhenReady("Side/Tasks");
    Until("TaskList/Viewport/Content/#1/Ok");
    Step(0.6);
    Tap("DailyChallengeUI/Content/Close");
    Command("clock 7200");
    TapWhenReady("TimedBonus/Collect");
    // Both Collect taps lie between the two readings, while the task list is only opened and
    // closed, so the balance must rise by 30 + 62 = 92.
    EXPECT_EQ(PlayerGlobalData::PlayerDiamonCount(), diamonds + 30 + 62);
  }

  void Quit() {
    Back();
    Step(0.5);
    Tap("QuitUI/Content/Yes");
    EXPECT_TRUE(Application::Get().quitRequested);
  }

  void ExpectTheSameAfterARestart(std::vector<std::string> flags) {
    flags.push_back("--offline");
    OtherPlayer later(Application::Get().persistentDataPath.filename(), flags);
    // How many seconds this game's clock runs ahead of the real one. The second process is given
    // the same lead, so that the timed bonus's countdown, checked below, is measured from the same
    // present.
    const std::chrono::duration<double> ahead = Clock::WallNow() - std::chrono::system_clock::now();
    later.Command(fmt::format("clock {:.0f}", ahead.count()));
    later.Until("DaTing");
    later.Step(10);
    EXPECT_FALSE(later.IsShown("WelcomeUI"));
    const Json stored = later.Command("player")["player"];
    for (const auto& [field, value] : PlayerData::i().ToJson().Members()) {
      EXPECT_EQ(stored[field].Dump(), value.Dump()) << field;
    }
    EXPECT_EQ(later.TextOf(LevelItem(3) + "/Lock"), "Lv.3");
    EXPECT_FALSE(later.IsShown(LevelItem(2) + "/Lock"));
    // Any time from 01:50 to 01:59 fits, which allows for what has passed since the bonus was
    // collected.
    EXPECT_THAT(later.TextOf("TimedBonus/Time"), testing::StartsWith("01:5"));
    later.Tap("Dalay");
    later.Until("Rewards/#1/Markd", 1);
  }

  void FinishTheSitting(const std::vector<std::string>& flags) {
    PlayTheFirstRound();
    LevelUpAndReturn();
    CollectTheBonuses();
    Quit();
    ExpectTheSameAfterARestart(flags);
  }
};

TEST_F(NewPlayer, PlaysWithTheBuiltInResources) {
  BootToLobby();
  TapLevel(1);
  FinishTheSitting({});
}

TEST_F(NewPlayer, PlaysFromPacksWithALevelDownloadedOnATap) {
  const std::vector<std::string> packs{"--set", "isBundleModel=true", "--set", "isUpdateModel=true"};
  LocalServer server;
  std::vector<std::string> flags = packs;
  flags.insert(flags.end(), {"--port", "1", "--http-port", std::to_string(server.httpPort)});
  Boot(flags);
  ASSERT_TRUE(StepUntil([&] { return IsShown("DaTing"); }, 120));
  ReachLobby(*this);
  // The level must still be missing here, or the tap below would have nothing to download.
  EXPECT_FALSE(GameLevelResCtrl::LevelFileIsExesit(GamePlayType::ClassBingo, 1));

  // A download that cannot start says so once, and waits for the next tap.
  const auto clicks = [&] { return std::ranges::count(audio.Played(), "click"); };
  Application::Get().networkReachable = false;
  TapLevel(1);
  // Counted after the tap, so the tap's own click is included and the five seconds that follow
  // must add none.
  const auto afterTap = clicks();
  Step(5);
  EXPECT_EQ(clicks(), afterTap);
  EXPECT_THAT(TextOf("ErrorTip/Content/Text"), testing::HasSubstr("could not be downloaded"));
  Application::Get().networkReachable = true;
  // The network is back, yet no room may open in this time: a failed download is not taken up
  // again without a tap.
  Step(3);
  EXPECT_FALSE(IsShown("ClassBingoYaZhu"));
  TapWhenReady("ErrorTip/Content/Surre");
  Step(1);
  TapLevel(1);
  ASSERT_TRUE(StepUntil([&] { return IsShown("ClassBingoYaZhu"); }));
  EXPECT_FALSE(IsShown("ErrorTip/Content"));
  FinishTheSitting(packs);
}

}  // namespace
