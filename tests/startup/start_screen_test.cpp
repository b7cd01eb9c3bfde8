/*
 * Boots the game against a scripted game server and a small web server and checks which player's
 * stores are open once loading begins. A test first leaves data on the device, then boots, and
 * then answers the game's requests by hand in the order in which the game sends them. Time moves
 * only when a test steps it, so a missing reply is played by stepping past the wait. The last
 * tests cover pack mode, settings given at boot, and starts of a separate game on damaged files.
 */
#include "startup/start_screen.h"

#include "core/app_const.h"
#include "core/catalogues/constants.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "data/record_store.h"
#include "device/sdk_manager.h"
#include "engine/base/files.h"
#include "engine/base/preferences.h"
#include "startup/player_stores.h"
#include "support/child_process.h"
#include "support/journeys/journey.h"
#include "support/scripted_peer.h"
#include "support/web_server.h"
#include "ui/ui_manager.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::ThrowsMessage;

namespace {

constexpr char kBarText[] = "ProgressText/Text";

// A guest registers under this id, so it is also the user id to expect after a guest start.
std::string DeviceId() { return SDKManager::instance().GetMacAddr(); }
Json SavedLogin() { return Json::Parse(Preferences::GetString(SampleDataKey::FaceBookLoginMessage)); }

/// Leaves a player's data on the device, as an earlier run would have.
void StorePlayer(const std::string& uniqueId, int coins) {
  PlayerStores::Open(uniqueId);
  PlayerGlobalData::SetPlayerCoinCount(coins);
  // Both stores are closed again, so that what ExpectGameStartsFor later finds open was opened by
  // the start itself.
  AccountDataManager::Close();
  GameDataBaseManger::instance().Close();
}

// The 77 coins tell this player apart from a new guest, who has 10000, and from the server's
// record, which has 555.
void StoreSavedLogin() {
  StorePlayer("saved", 77);
  Preferences::SetString(SampleDataKey::FaceBookLoginMessage, R"({"Uniqueid":"saved","Gameid":"42"})");
}

class StartScreen : public Journey {
 protected:
  // Both servers need their ports before the boot, which passes them to the game. The version is
  // read when the game asks for it, so a test sets latestVersion before calling this. The photo
  // handler runs on a thread of the web server, which is why its flag is atomic.
  void BootOnline() {
    web.Get("/", [this](const auto&, httplib::Response& reply) { reply.set_content(latestVersion, "text/plain"); });
    web.Post("/", [this](const httplib::Request& request, auto&) {
      if (request.get_header_value("cmd") == "uppic") photoArrived = request.get_file_value("file").content == "photo";
    });
    web.Start();
    Boot({"--port", std::to_string(peer.port), "--http-port", std::to_string(web.port)});
    peer.Accept();
  }

  // Echoes the ids of the request, so the login succeeds for whoever asked. The version decides
  // whose record wins: with 9 the game takes the 555 coins, with 0 it keeps its own.
  void AcceptLogin(int version = 0) {
    const Json login = peer.Expect(BingoNetPrt::Login);
    const Json user{{"Uniqueid", login["UniqueId"]}, {"Gameid", login["GameId"]}};
    const Json detail{{"Version", version}, {"Coin", 555}};
    peer.Send(BingoNetPrt::Login, {{"Code", 1}, {"Msgs", std::vector{user, detail}}});
    ASSERT_TRUE(StepUntil([] { return PlayerData::i().isLogin; }));
  }

  void ExpectGameStartsFor(const std::string& uniqueId) {
    // Any text other than 0% ends this wait, including that of another phase, so the next check
    // makes sure that it is the loading text.
    ASSERT_TRUE(StepUntil([&] { return IsShown(kBarText) && TextOf(kBarText) != "Loading Game 0%"; }));
    EXPECT_THAT(TextOf(kBarText), StartsWith("Loading Game "));
    EXPECT_FALSE(IsShown("Wait"));
    EXPECT_TRUE(AccountDataManager::isInit());
    EXPECT_EQ(AccountDataManager::nowUserId(), uniqueId);
    // The first call gives the folder that is open now, the second works out the folder that
    // belongs to the id.
    EXPECT_EQ(GameDataBaseManger::instance().dataBaseFileDir(), GameDataBaseManger::dataBaseFileDir(uniqueId));
  }

  std::string latestVersion = "1.0.0";
  std::atomic<bool> photoArrived = false;
  ScriptedPeer peer;
  TestWebServer web;
};

TEST_F(StartScreen, AFirstStartRegistersTheGuestAndSavesTheLogin) {
  BootOnline();
  const Json request = peer.Expect(BingoNetPrt::Register);
  EXPECT_EQ(TextOf("Wait/Text"), "logging...");
  EXPECT_EQ(request["UniqueId"], DeviceId());
  EXPECT_EQ(request["UserType"], 1);
  EXPECT_EQ(request["Channel"], "Google");
  EXPECT_EQ(request["HeadPic"], PlayerData::i().heapicPath);
  EXPECT_THAT(request["Name"].Text(), StartsWith("G_"));

  peer.Send(BingoNetPrt::Register, {{"Code", 1}, {"UniqueId", DeviceId()}, {"GameId", "42"}, {"UserType", 1}});
  AcceptLogin();
  ExpectGameStartsFor(DeviceId());
  EXPECT_EQ(SavedLogin(), (Json{{"Uniqueid", DeviceId()}, {"Gameid", "42"}}));
  EXPECT_EQ(Preferences::GetString(SampleDataKey::GustLoginGameId), "42");
  // The server's record has version 0 and is not newer, so the game sends up its own 10000 coins
  // instead of taking the 555.
  EXPECT_EQ(peer.Expect(BingoNetPrt::UpdatePlayerDetail)["Coin"], 10000);
}

TEST_F(StartScreen, ASavedLoginPullsTheServersNewerRecord) {
  StoreSavedLogin();
  BootOnline();
  AcceptLogin(9);
  ExpectGameStartsFor("saved");
  EXPECT_EQ(PlayerGlobalData::PlayerCoinCount(), 555);
}

TEST_F(StartScreen, OfflineTheSavedPlayerStartsAndTheBarFillsWithinSixSeconds) {
  StoreSavedLogin();
  Boot();
  ExpectGameStartsFor("saved");
  EXPECT_EQ(PlayerGlobalData::PlayerCoinCount(), 77);
  double seconds = 0;
  for (; seconds < 10 && TextOf(kBarText) != "Loading Game 100%"; seconds += 0.1) Step(0.1);
  // Accepts 2.8 to 6.2 seconds, counted from when the bar has left 0%. A bar that never fills
  // stops the loop at 10 and fails here.
  EXPECT_NEAR(seconds, 4.5, 1.7);
}

TEST_F(StartScreen, BuildsTheLobbyAFewFramesBeforeItOpensIt) {
  const auto waitingLobby = [] { return WaitingInstance("DaTing"); };
  StoreSavedLogin();
  Boot();
  Ref<Object> lobby;
  // Goes frame by frame because the lobby waits hidden for just a few frames. If it is shown
  // without having waited, the loop ends with no instance and the assertion after it fails.
  for (int frame = 0; frame < 300 && !lobby && !IsShown("DaTing"); ++frame) {
    driver().RunFrames();
    lobby = waitingLobby();
  }
  ASSERT_TRUE(lobby);
  Until("DaTing");
  ASSERT_TRUE(lobby);
  // The instance found waiting must be the one now on screen, not a second one built for the
  // opening.
  EXPECT_TRUE(lobby->ActiveInHierarchy());
}

TEST_F(StartScreen, AGuestWhoGetsNoReplyStartsOffline) {
  // Text that is no login counts as having none, so the game registers a guest instead of
  // stopping.
  Preferences::SetString(SampleDataKey::FaceBookLoginMessage, "[not a login]");
  BootOnline();
  peer.Expect(BingoNetPrt::Register);
  Step(10);
  ExpectGameStartsFor(DeviceId());
}

TEST_F(StartScreen, ARegisterReplyAfterTheWaitStillLogsTheGuestInButOnlyOnce) {
  BootOnline();
  peer.Expect(BingoNetPrt::Register);
  // Ten seconds outlast the wait for a reply, after which the game starts offline.
  Step(10);
  ExpectGameStartsFor(DeviceId());
  const Json registered{{"Code", 1}, {"UniqueId", DeviceId()}, {"GameId", "42"}, {"UserType", 1}};
  peer.Send(BingoNetPrt::Register, registered);
  AcceptLogin();
  EXPECT_EQ(SavedLogin(), (Json{{"Uniqueid", DeviceId()}, {"Gameid", "42"}}));
  EXPECT_EQ(Preferences::GetString(SampleDataKey::GustLoginGameId), "42");

  // The same reply again, now that the guest is logged in. The steps after it give a wrong second
  // login time to arrive, since looking too early would prove nothing.
  peer.Send(BingoNetPrt::Register, registered);
  peer.Settle();
  Step(1);
  while (const auto message = peer.connection->Take()) {
    EXPECT_NE(message->id, BingoNetPrt::Login) << "a reply that nothing asked for logged in again";
  }
}

TEST_F(StartScreen, RepliesAfterTheStartScreenHasClosedStillLogInButNeverChangeWhoPlays) {
  BootOnline();
  peer.Expect(BingoNetPrt::Register);
  // Waits for the start screen itself to be gone, so the replies below reach a game that has no
  // start screen left to handle them.
  ASSERT_TRUE(StepUntil([&] { return !GameResUpdateUICtrl::instance && IsShown("DaTing"); }, 60));

  peer.Send(BingoNetPrt::Register, {{"Code", 1}, {"UniqueId", DeviceId()}, {"GameId", "42"}, {"UserType", 1}});
  const Json login = peer.Expect(BingoNetPrt::Login);
  EXPECT_EQ(login["UniqueId"], DeviceId());
  const Json stranger{{"Uniqueid", "someone else"}, {"Gameid", "7"}};
  // A login reply for another id is ignored but does not use up the pending login: the guest's own
  // reply further down is still accepted.
  peer.Send(BingoNetPrt::Login, {{"Code", 1}, {"Msgs", std::vector{stranger, Json{{"Version", 0}}}}});
  Step(1);
  EXPECT_FALSE(PlayerData::i().isLogin);
  EXPECT_EQ(AccountDataManager::nowUserId(), DeviceId());

  peer.Send(BingoNetPrt::Login,
            {{"Code", 1}, {"Msgs", std::vector{Json{{"Uniqueid", DeviceId()}, {"Gameid", "42"}}, Json{{"Coin", 5}}}}});
  ASSERT_TRUE(StepUntil([] { return PlayerData::i().isLogin; }));
  EXPECT_EQ(AccountDataManager::nowUserId(), DeviceId());
  EXPECT_EQ(SavedLogin(), (Json{{"Uniqueid", DeviceId()}, {"Gameid", "42"}}));
}

TEST_F(StartScreen, ASavedLoginWithoutAReplyOffersTheGuestsOwnData) {
  StoreSavedLogin();
  BootOnline();
  peer.Expect(BingoNetPrt::Login);
  Step(10);
  TapWhenReady("GustLogin");
  peer.Expect(BingoNetPrt::Register);
  // The registration fails as well, so the guest starts offline with the 10000 coins of a new
  // player and not with the 77 of the saved one.
  peer.Send(BingoNetPrt::Register, {{"Code", 0}});
  ExpectGameStartsFor(DeviceId());
  EXPECT_EQ(PlayerGlobalData::PlayerCoinCount(), 10000);
}

// A busy server may close a connection that has not logged in to make room for another game. The game connects
// again by itself, so that the player who taps a login button later still gets in.
TEST_F(StartScreen, AGameThatWaitsOnItsLoginButtonsConnectsAgainWhenTheServerClosesItsLink) {
  StoreSavedLogin();
  BootOnline();
  peer.Expect(BingoNetPrt::Login);
  Step(10);
  ASSERT_TRUE(IsShown("GustLogin"));
  peer.Hangup();
  // This second accept succeeds only if the game has connected again without a tap. The tap comes
  // after it, so the registration has to travel over the new link.
  peer.Accept();
  TapWhenReady("GustLogin");
  EXPECT_EQ(peer.Expect(BingoNetPrt::Register)["UniqueId"], DeviceId());
}

TEST_F(StartScreen, AnUnknownPlayerRegistersAgainButOnlyOnce) {
  StoreSavedLogin();
  BootOnline();
  peer.Expect(BingoNetPrt::Login);
  // Code 2 makes the game register again under the saved id. The new game id, 43 in place of 42,
  // must then be in the next login. A second Code 2 leads to no further registration, and the game
  // starts without being logged in.
  peer.Send(BingoNetPrt::Login, {{"Code", 2}});
  EXPECT_EQ(peer.Expect(BingoNetPrt::Register)["UniqueId"], "saved");
  peer.Send(BingoNetPrt::Register, {{"Code", 1}, {"UniqueId", "saved"}, {"GameId", "43"}, {"UserType", 1}});
  EXPECT_EQ(peer.Expect(BingoNetPrt::Login)["GameId"], "43");
  peer.Send(BingoNetPrt::Login, {{"Code", 2}});
  ExpectGameStartsFor("saved");
  EXPECT_FALSE(PlayerData::i().isLogin);
}

TEST_F(StartScreen, AnIdTooLongForAFolderLeavesThePlayersOwnStoresOpen) {
  StoreSavedLogin();
  BootOnline();
  peer.Expect(BingoNetPrt::Login);
  // The login is accepted, but no folder can be made for its id, so the stores of the saved player
  // have to stay in use.
  peer.Send(BingoNetPrt::Login, {{"Code", 1}, {"Msgs", std::vector{Json{{"Uniqueid", std::string(100, '/')}}}}});
  ExpectGameStartsFor("saved");
}

TEST_F(StartScreen, TheGuestsDataFollowsANewlyLinkedAccount) {
  StorePlayer("linked", 5);
  StorePlayer(DeviceId(), 77);
  // The value 1 marks the guest's data as still to be copied to the linked account, and 3 at the
  // end shows that this is done.
  Preferences::SetInt(SampleDataKey::IsCopyGustDatatoFaceBooked, 1);
  const std::string linkedRecords = GameDataBaseManger::dataBaseFileDir("linked") + "Kept";
  Files::Replace(linkedRecords, "records");
  Files::Replace(ProjectContString::GetHeadPicDirByUse("linked") + "headpic.jpg", "photo");

  BootOnline();
  peer.Expect(BingoNetPrt::Register);
  // Removed between the request and its reply, so the copying that follows finds no guest records.
  // The linked account's own records must then survive instead of being replaced by nothing.
  std::filesystem::remove_all(GameDataBaseManger::dataBaseFileDir(DeviceId()));
  peer.Send(BingoNetPrt::Register, {{"Code", 1}, {"UniqueId", "linked"}, {"GameId", "42"}, {"UserType", 2}});
  peer.Expect(BingoNetPrt::Login);
  // Even without a successful login the linked account starts, and with the guest's 77 coins in
  // place of its own 5.
  peer.Send(BingoNetPrt::Login, {{"Code", 5}});
  ExpectGameStartsFor("linked");
  EXPECT_EQ(PlayerGlobalData::PlayerCoinCount(), 77);
  EXPECT_EQ(SavedLogin()["Uniqueid"], "linked");
  EXPECT_EQ(Files::Read(linkedRecords), "records") << "the guest had no records to put in their place";
  EXPECT_FALSE(std::filesystem::exists(AccountDataManager::fileDir(DeviceId())));
  EXPECT_EQ(Preferences::GetInt(SampleDataKey::IsCopyGustDatatoFaceBooked), 3);
  // The upload reaches the web server on another thread, so the test waits for it instead of
  // checking once.
  EXPECT_TRUE(StepUntil([&] { return photoArrived.load(); }));
}

TEST_F(StartScreen, AHeadPhotoThatIsNoPictureFileIsNotUploadedAndTheLoginGoesOn) {
  Preferences::SetInt(SampleDataKey::IsCopyGustDatatoFaceBooked, 1);
  // A folder under the photo's name exists but cannot be read as a picture, so a mere check for
  // existence would not be enough.
  std::filesystem::create_directories(ProjectContString::GetHeadPicDirByUse("linked") + "headpic.jpg/inside");
  BootOnline();
  peer.Expect(BingoNetPrt::Register);
  peer.Send(BingoNetPrt::Register, {{"Code", 1}, {"UniqueId", "linked"}, {"GameId", "42"}, {"UserType", 2}});
  peer.Expect(BingoNetPrt::Login);
  peer.Send(BingoNetPrt::Login, {{"Code", 5}});
  ExpectGameStartsFor("linked");
  Step(1);
  EXPECT_FALSE(photoArrived.load());
}

TEST_F(StartScreen, AMinorVersionMayBeDeclinedAndAnOlderOneIsNotOffered) {
  latestVersion = "1.1.5";
  BootOnline();
  ASSERT_TRUE(StepUntil([&] { return IsShown("NewVersionApkTipUi"); }));
  TapWhenReady("NewVersionApkTipUi/Content/Close");
  Step(1);
  EXPECT_THAT(driver().openedUrls, IsEmpty());

  // The server still offers 1.1.5. The second number decides, 1 against 2, and the larger last
  // number must not make it look newer than 1.2.0.
  AppConst::AppVersion = "1.2.0";
  bool wentOn = false;
  GameResUpdateUICtrl::CheckVesion([&] { wentOn = true; });
  EXPECT_TRUE(StepUntil([&] { return wentOn; }));
  EXPECT_FALSE(IsShown("NewVersionApkTipUi"));
}

TEST_F(StartScreen, AMajorVersionCannotBeDeclined) {
  latestVersion = "2.0.0";
  BootOnline();
  ASSERT_TRUE(StepUntil([&] { return IsShown("NewVersionApkTipUi"); }));
  TapWhenReady("Sure");
  Step(1);
  EXPECT_THAT(driver().openedUrls, ElementsAre(PlayerGlobalData::appMarketUrl()));
  // Opening the store page does not close the notice, so the player cannot get past it by tapping
  // the button.
  EXPECT_TRUE(IsShown("Sure"));
  EXPECT_FALSE(IsShown("NewVersionApkTipUi/Content/Close"));
}

TEST_F(Journey, InPackModeTheStartExtractsAndAScreenOpenedTwiceIsLoadedOnce) {
  Boot({"--set", "isBundleModel=true"});
  std::set<std::string> phases;
  while (!AccountDataManager::isInit() && Clock::Time() < 60) {
    // Seven letters are enough to tell the phases apart and leave out the changing percentage.
    if (IsShown(kBarText)) phases.insert(TextOf(kBarText).substr(0, 7));
    driver().RunFrames();
  }
  EXPECT_TRUE(phases.contains("Extract"));
  ASSERT_TRUE(AccountDataManager::isInit());

  std::vector<Ref<Object>> shown;
  // Both requests are made before a frame runs, so the second meets a load still under way. Each
  // callback must still be called, and with the same screen.
  for (int i = 0; i < 2; ++i) {
    UIManager::instance().OpenUI(UITypeDefine::NewVersionApkTipUi,
                                 [&](Ref<Object> screen) { shown.push_back(screen); });
  }
  EXPECT_THAT(shown, IsEmpty());
  Step(1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], shown[1]);
  UIManager::instance().Close(UITypeDefine::NewVersionApkTipUi);
  EXPECT_FALSE(IsShown("NewVersionApkTipUi"));
  EXPECT_NE(UIManager::instance().GetNowUI(), UITypeDefine::NewVersionApkTipUi);
}

TEST_F(Journey, TheClearSwitchStartsAsOnAFirstInstall) {
  StoreSavedLogin();
  Boot({"--set", "isClearnData=true"});
  Step(1);
  EXPECT_EQ(AccountDataManager::nowUserId(), DeviceId());
  EXPECT_FALSE(std::filesystem::exists(AccountDataManager::fileDir("saved")));
}

/// Whether a start on the device's data gets to the lobby, offline and without a guarded error.
bool AStartReachesTheLobby(const std::string& device) {
  OtherPlayer game(device);
  for (int second = 0; second < 20; ++second) {
    game.Step(1);
    // A lobby reached with errors counts as a failed start.
    if (game.IsShown("DaTing")) return game.Command("stats")["errors"] == Json::Array();
  }
  return false;
}

TEST(DamagedFiles, AreSetAsideAndTheStartGoesOn) {
  namespace fs = std::filesystem;
  const fs::path data = TestFolder() / "device";
  const auto putFolder = [](const fs::path& file) { fs::create_directories(file / "inside"); };
  // 300 characters exceed the 255 bytes that common file systems allow for a name.
  const auto putLongId = [](const fs::path& file) { Files::Replace(file, std::string(300, 'a')); };
  ASSERT_TRUE(AStartReachesTheLobby("device"));
  // Read before any damage, because the id names the account folder that holds the store.
  const std::string id = Files::Read(data / "lumenfold-device-id");
  struct Damage {
    const char* what;
    fs::path file;
    std::function<void(const fs::path&)> done;
  };
  const Damage damages[] = {
      {"the player's store is a folder", data / "lumenfold/GameData/AccountData" / id / "gameData.gb", putFolder},
      {"the preferences are a folder", data / "lumenfold-preferences.xml", putFolder},
      {"the device id is a folder", data / "lumenfold-device-id", putFolder},
      {"the device id is too long for a folder's name", data / "lumenfold-device-id", putLongId},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // Two cases damage the device id, and a copy set aside by the first would satisfy the check
    // for the second.
    fs::remove_all(damage.file.string() + ".damaged");
    fs::remove_all(damage.file);
    damage.done(damage.file);
    EXPECT_TRUE(AStartReachesTheLobby("device"));
    EXPECT_TRUE(fs::exists(damage.file.string() + ".damaged"));
    // The second start shows that what the first one left in place of the damaged file can be read
    // again.
    EXPECT_TRUE(AStartReachesTheLobby("device"));
  }
}

TEST_F(Journey, AMistypedSettingIsRefusedByName) {
  // The misspelt name must stop the boot with an error that names it, because a setting silently
  // ignored would leave a run with the wrong options.
  EXPECT_THAT([&] { Boot({"--set", "isOpenLvel=true"}); }, ThrowsMessage<std::runtime_error>(HasSubstr("isOpenLvel")));
}

}  // namespace
