/*
 * Starts the game from resource packs and checks what it fetches, how it gets over damaged packs,
 * and that logging out can still load the start screen. The damage test runs each start in a
 * process of its own through WhereAStartEnds, which reduces it to a word. All those starts share
 * one data folder, so what one start extracts or repairs is what the next one finds.
 */
#include "core/app_const.h"
#include "core/util.h"
#include "engine/base/console.h"
#include "engine/base/files.h"
#include "startup/resource_pipeline.h"
#include "support/child_process.h"
#include "support/file_service.h"
#include "support/journeys/journey.h"
#include "support/journeys/lobby_journey.h"

namespace {

TEST_F(Journey, AFirstStartFromPacksExtractsUpdatesAndAsksForNoPackBeforeTheManifest) {
  // Static, because the hook below captures nothing and so can only reach a variable that outlives
  // the test's scope.
  static std::atomic<int> askedTooEarly = 0;
  FileService service;
  service.PutBuiltFiles();
  service.Put("news.bin", "new");
  // The list is the built one plus a single line, so news.bin is the only file the game lacks.
  // That is why exactly three requests are expected below: the version, the list and this file.
  service.Put("files.txt",
              Files::Read(Util::streamingAssetsPath() + "files.txt") + "\nnews.bin|" + Util::Md5String("new"));
  Boot({"--http-port", std::to_string(AppConst::FileServerPort), "--port", "1", "--set", "isBundleModel=true", "--set",
        "isUpdateModel=true"});
  // The hook counts lines of the log, so logging is turned on before the start goes on; with no
  // lines, the count of 0 would prove nothing.
  AppConst::IsOpenLog = true;
  Console::SetHook([](LogType, const std::string& line) {
    if (line.starts_with("GetRealAssetPath") && !GameManager::initialize) ++askedTooEarly;
  });

  Until("GameResUpdateUI");
  ASSERT_TRUE(StepUntil([] { return GameManager::initialize; }));
  Step(10);
  EXPECT_THAT(service.TakeRequests(), testing::ElementsAre("version.txt", "files.txt", "news.bin"));
  EXPECT_EQ(Files::Read(AppConst::ResDir() + "news.bin"), "new");
  EXPECT_EQ(askedTooEarly, 0);
}

/// Where a start from packs ends: "lobby", "notice" (the game's files are damaged, and its button quits) or "stuck".
std::string WhereAStartEnds() {
  // The folder's name stays the same from call to call, and the damage is done inside it between
  // the calls.
  OtherPlayer game("packs", {"--offline", "--set", "isBundleModel=true"});
  for (int second = 0; second < 40; ++second) {
    game.Step(1);
    const bool inLobby = game.IsShown("DaTing");
    if (!inLobby && !game.IsShown("ErrorTip/Content/Surre")) continue;
    // Checked for both endings: even a start that stops at the notice must not have logged an
    // error.
    EXPECT_EQ(game.Command("stats")["errors"], Json::Array());
    if (inLobby) return "lobby";
    EXPECT_THAT(game.TextOf("ErrorTip/Content/Text"), testing::HasSubstr("damaged"));
    game.Step(1);  // Until the box has opened.
    game.Tap("ErrorTip/Content/Surre");
    // Quitting may take a few frames after the tap, so it is given up to 60 steps of 0.1, six
    // seconds in all.
    for (int frame = 0; frame < 60; ++frame) {
      if (game.Command("step 0.1")["quit"].AsBool()) return "notice";
    }
    return "a notice that does not quit";
  }
  return "stuck";
}

TEST(DamagedPack, IsPutBackAtOnceOrElseTheNextStartRepairsIt) {
  const std::filesystem::path packs = TestFolder() / "packs/lumenfold/GameRes";
  const std::filesystem::path lobby = packs / "prefabs_dating.pakvex";
  struct Damage {
    const char* what;
    std::function<void()> done;
    const char* firstStart;
  };
  const Damage damages[] = {
      {"the manifest cut short", [&] { std::filesystem::resize_file(packs / AppConst::AssetDir, 100); }, "lobby"},
      {"the lobby's pack overwritten", [&] { Files::Replace(lobby, std::string(3000, '\x5a')); }, "lobby"},
      // A pack in which the lobby cannot be found cannot be told from a good one until then.
      {"the lobby's pack replaced by another",
       [&] {
         std::filesystem::copy_file(packs / "prefabs_quitui.pakvex", lobby,
                                    std::filesystem::copy_options::overwrite_existing);
       },
       "notice"},
  };
  // This undamaged start has to come first: it puts the packs in the folder, and the damages below
  // cut, overwrite or replace files that must already be there.
  ASSERT_EQ(WhereAStartEnds(), "lobby");
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    damage.done();
    EXPECT_EQ(WhereAStartEnds(), damage.firstStart);
    // The second start shows the repair and also leaves good packs for the next damage. For the
    // replaced pack the two starts end in "notice" and then "lobby"; for the other damages both
    // end in "lobby".
    EXPECT_EQ(WhereAStartEnds(), "lobby");
  }
}

}  // namespace

// Only isBundleModel is set here, with no update, so the start screen must come from the packs
// already at hand when the account button leads back to it.
TEST_F(LobbyJourney, LoggingOutFindsTheStartScreensPack) {
  BootToLobby(1, {"--set", "isBundleModel=true"});
  Tap("TopBar/Set");
  TapWhenReady("Opretions/Account");
  Step(5);
  EXPECT_TRUE(IsShown("GameResUpdateUI"));
}
