#include "support/full_disk.h"

#include "data/history_records.h"
#include "data/player_global_data.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "support/child_process.h"
#include "support/journeys/lobby_journey.h"

using namespace testing;

namespace {

using OnAFullDisk = LobbyJourney;

TEST_F(OnAFullDisk, TheGameIsPlayedWithANoticeAndSavedOnceThereIsRoom) {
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
  EXPECT_THAT(TakeGuardedErrors(), AllOf(Not(IsEmpty()), Each(StartsWith("saving: cannot write"))));
  Step(3);
  OtherPlayer later(Application::Get().persistentDataPath.filename(), {"--offline"});
  later.Until("DaTing");
  const Json stored = later.Command("player")["player"];
  EXPECT_EQ(stored["level"], 2);
  EXPECT_EQ(stored["coinCount"], PlayerGlobalData::PlayerCoinCount());
  EXPECT_THAT(Files::Read(GameDataBaseManger::instance().dataBaseFileDir() + PlayGameRecoder::dataBaseName),
              Not(IsEmpty()));
}

}  // namespace
