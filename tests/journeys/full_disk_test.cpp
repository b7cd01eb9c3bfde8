/*
 * Plays a first round while the disk is full, frees it, and checks through a second game process
 * that the progress was saved after all. A second test checks that a notice about an unreadable
 * file waits until the notice already showing is closed.
 */
#include "support/full_disk.h"

#include "data/history_records.h"
#include "data/player_global_data.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "engine/base/saved_files.h"
#include "support/child_process.h"
#include "support/journeys/lobby_journey.h"
#include "ui/overlay.h"

using namespace testing;

namespace {

using OnAFullDisk = LobbyJourney;

TEST_F(OnAFullDisk, TheGameIsPlayedWithANoticeAndSavedOnceThereIsRoom) {
  // Held in an optional so that reset() can end the full disk halfway through; it exists before
  // Boot, so the start already meets failing writes.
  std::optional<FullDisk> disk(std::in_place);
  Boot();
  Until("ErrorTip");
  EXPECT_THAT(TextOf("ErrorTip/Content/Text"), HasSubstr("cannot be saved"));
  TapWhenReady("ErrorTip/Content/Surre");
  ReachLobby(*this);
  TapLevel(1);
  TapWhenReady("BingoRuler_new/content/Close");
  TapWhenReady("StartGame");
  Until("ClassBingo1");
  PlayByHand();
  FinishRound();
  TapWhenReady("PlayerUpLevel/Content/Reward/Collect", 90);
  SitThroughResults();

  disk.reset();
  // Each also holds for an empty list, so Not(IsEmpty()) is what proves that a write failed at
  // all.
  EXPECT_THAT(TakeGuardedErrors(), AllOf(Not(IsEmpty()), Each(StartsWith("saving: cannot write"))));
  Step(3);
  // Started on the same data folder, so its answers come from the disk and not from this process's
  // memory.
  OtherPlayer later(Application::Get().persistentDataPath.filename(), {"--offline"});
  later.Until("DaTing");
  const Json stored = later.Command("player")["player"];
  EXPECT_EQ(stored["level"], 2);
  EXPECT_EQ(stored["coinCount"], PlayerGlobalData::PlayerCoinCount());
  EXPECT_THAT(Files::Read(GameDataBaseManger::instance().dataBaseFileDir() + PlayGameRecoder::dataBaseName),
              Not(IsEmpty()));
}

using WhenSavingStops = LobbyJourney;

TEST_F(WhenSavingStops, TheNoticeWaitsForTheOneThatIsUp) {
  BootToLobby();
  TipUIManagerCtrl::instance().ShowErrorTip("Another notice");
  const std::filesystem::path loop = TestFolder() / "loop";
  // The link points to its own name, so resolving it ends in a loop error, not in a missing file.
  std::filesystem::create_symlink(loop.filename(), loop);
  EXPECT_EQ(SavedFiles::Read(loop), std::nullopt);
  Step(1);
  EXPECT_EQ(TextOf("ErrorTip/Content/Text"), "Another notice");
  TapWhenReady("ErrorTip/Content/Surre");
  Step(1);
  EXPECT_THAT(TextOf("ErrorTip/Content/Text"), HasSubstr("cannot be read"));
}

}  // namespace
