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
  static std::atomic<int> askedTooEarly = 0;
  FileService service;
  service.PutBuiltFiles();
  service.Put("news.bin", "new");
  service.Put("files.txt",
              Files::Read(Util::streamingAssetsPath() + "files.txt") + "\nnews.bin|" + Util::Md5String("new"));
  Boot({"--http-port", std::to_string(AppConst::FileServerPort), "--port", "1", "--set", "isBundleModel=true", "--set",
        "isUpdateModel=true"});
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

TEST(DamagedPack, SpoilsOneStartAndIsThenExtractedAgain) {
  const auto reachesTheLobby = [] {
    OtherPlayer game("packs", {"--offline", "--set", "isBundleModel=true"});
    return game.TryCommand("until DaTing")["ok"].AsBool();
  };
  ASSERT_TRUE(reachesTheLobby());
  std::filesystem::resize_file(TestFolder() / "packs/lumenfold/GameRes" / AppConst::AssetDir, 100);
  EXPECT_FALSE(reachesTheLobby());
  EXPECT_TRUE(reachesTheLobby());
}

}  // namespace

TEST_F(LobbyJourney, LoggingOutFindsTheStartScreensPack) {
  BootToLobby(1, {"--set", "isBundleModel=true"});
  Tap("TopBar/Set");
  TapWhenReady("Opretions/Account");
  Step(5);
  EXPECT_TRUE(IsShown("GameResUpdateUI"));
}
