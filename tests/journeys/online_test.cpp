// The real game against the real server.

#include "core/app_const.h"
#include "core/catalogues/data_keys.h"
#include "core/util.h"
#include "data/player_global_data.h"
#include "data/player_sync.h"
#include "data/puzzle_record.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "engine/base/preferences.h"
#include "engine/http/http.h"
#include "net/network_manager.h"
#include "rooms/level_packs.h"
#include "support/local_server.h"

namespace fs = std::filesystem;

namespace {

class Online : public Journey {
 protected:
  void LogIn(const LocalServer& server, const std::vector<std::string>& moreFlags = {}) {
    std::vector<std::string> flags = server.GameFlags();
    flags.insert(flags.end(), moreFlags.begin(), moreFlags.end());
    Boot(flags);
    ASSERT_TRUE(StepUntil([] { return PlayerData::i().isLogin; }, 120));
  }

  /// Whether the server's detail of the player comes to hold a value.
  static bool ServerLearns(const LocalServer& server, const char* key, const Json& value) {
    // A separate client with an account of its own asks about this game's player, so the answer is
    // what the server holds and not what the game remembers. StepUntil repeats the question until
    // the value matches or its time runs out.
    ServerClient witness(server.port);
    witness.SignUp("Witness");
    const Json player{{"GameId", PlayerData::i().gameId}};
    return StepUntil([&] { return witness.Ask(BingoNetPrt::GetPlayerDetail, player)["Msgs"][1][key] == value; });
  }

  static bool ServerGetsThePuzzles(const LocalServer& server) {
    // Each try starts a fresh download and steps until it has finished. A body that differs from
    // the local puzzles, such as one from before the sync, only leads to another try.
    return StepUntil([&] {
      HttpTransfer download({server.Url(), {{"cmd", "getplazz"}, {"gameid", PlayerData::i().gameId}}});
      return StepUntil([&] { return download.Poll(); }) && download.Response().body == PlazzRecoder::GetPlazzData();
    });
  }

  /// Runs a game in another process until the condition holds.
  static bool Reaches(Player& player, const std::function<bool()>& condition) {
    // The condition is tested before each step, so one that already holds costs none. Otherwise at
    // most 300 steps of 0.1 are run, 30 seconds of play, and the last test gives the result.
    for (int steps = 0; steps < 300 && !condition(); ++steps) player.Step(0.1);
    return condition();
  }
};

TEST_F(Online, ANewPlayerRegistersAndPushesAndAnEmptiedAccountPulls) {
  LocalServer server;
  LogIn(server);
  EXPECT_EQ(PlayerData::i().inviteCode.size(), 6u);
  ASSERT_TRUE(ServerLearns(server, "Diamon", 300));

  Command("player coinCount 4321");
  // The coins, the puzzle and the play record are all changed before the one sync. The waits after
  // it matter as well: the second process may only start once the server has the data that it is
  // to pull.
  PlazzRecoder::GetNowRecoder(GamePlayType::ClassBingo, 1, 0, 6)->UpdateLine(2, true, true);
  PlayerDataManager::instance().SavePlayerPlayRecoder(GamePlayType::ClassBingo, 1, 0, 2, 1, true);
  PlayerDataManager::instance().Do_C2S_Aync();
  ASSERT_TRUE(ServerLearns(server, "Coin", 4321));
  ASSERT_TRUE(ServerGetsThePuzzles(server));

  // The same device, with nothing left on it but its id.
  const fs::path device = Application::Get().persistentDataPath;
  const fs::path emptied = TestFolder() / "emptied";
  // The id alone ties the empty folder to the existing account; the comparison of gameId below
  // would fail for a newly registered player.
  Files::Replace(emptied / "lumenfold-device-id", Files::Read(device / "lumenfold-device-id"));
  OtherPlayer again("emptied", server.GameFlags());
  // Moves the puzzle file's path from one data folder to the other: a file at device/a/b is looked
  // for at emptied/a/b. It does not exist at first, hence ReadIfPresent in the wait.
  const fs::path puzzles = emptied / fs::relative(PlazzRecoder::plazzDBFilePath(), device);
  ASSERT_TRUE(Reaches(again, [&] { return Files::ReadIfPresent(puzzles) == PlazzRecoder::GetPlazzData(); }));

  const Json pulled = again.Command("player")["player"];
  for (const char* field : {"gameId", "name", "coinCount", "version"})
    EXPECT_EQ(pulled[field], PlayerData::i().ToJson()[field]);

  // The stored value is JSON kept as text inside the JSON reply, so it has to be parsed a second
  // time. The single bingo is the one recorded before the sync.
  EXPECT_EQ(Json::Parse(again.Command("store datakey_2")["value"].Text())["Totalbingos"].AsInt(), 1);
  EXPECT_TRUE(StepUntil([] { return !PlayerData::i().isLogin; })) << "the second login pushes the first out";
  EXPECT_EQ(again.process.Finish(), 0) << "it exits cleanly while connected";
}

TEST_F(Online, TheGameIsLoggedInAgainAfterAServerRestart) {
  LocalServer server;
  LogIn(server);
  server.Kill();
  server.Start();

  bool announced = false;
  NetworkManager::instance().AddStringEvent(BingoNetPrt::ReConnectServer,
                                            [&](int, const std::string&) { announced = true; });
  ASSERT_TRUE(StepUntil([&] { return announced; }));
  // Changed only after the reconnection has been announced, so 77 can reach the server only over
  // the new connection.
  PlayerGlobalData::SetPlayerDiamonCount(77);
  PlayerDataManager::instance().SyncC2S_UserBaseData();
  EXPECT_TRUE(ServerLearns(server, "Diamon", 77));
}

TEST_F(Online, ResourcesAndLevelsComeFromTheFileService) {
  const fs::path files = TestFolder() / "files";
  // The test works on a copy, because it adds a file and rewrites the list and the version.
  fs::copy(Application::Get().assetsPath.parent_path() / "file-service", files, fs::copy_options::recursive);
  const fs::path release = files / AppConst::ResWebPath();
  Files::Replace(release / "news.txt", "new");
  // A line of the list is a file's name, a bar and the MD5 of its content, so the hash must be
  // taken from the same text that was written to news.txt.
  Files::Append(release / "files.txt", "\nnews.txt|" + Util::Md5String("new"));
  Files::Replace(release / "version.txt", "9.0.0");

  LocalServer server(files);
  LogIn(server, {"--set", "isBundleModel=true", "--set", "isUpdateModel=true"});
  EXPECT_EQ(Files::ReadIfPresent(AppConst::ResDir() + "news.txt"), "new");
  EXPECT_EQ(Preferences::GetString(SampleDataKey::localResVestion), "9.0.0");

  // Empty until the callback runs, which keeps "not finished" apart from "finished and failed".
  // The wait ends on either outcome; the comparison of the files shows whether the pack came
  // whole.
  std::optional<bool> arrived;
  GameLevelResCtrl::instance().DownLoadLevelRes(GamePlayType::SpecilBingo, 3, [&](bool ok) { arrived = ok; });
  ASSERT_TRUE(StepUntil([&] { return arrived.has_value(); }));
  const std::string pack = "bingo_level_specil_3.pakvex";
  EXPECT_TRUE(Files::ReadIfPresent(AppConst::ResDir() + pack) == Files::Read(release / pack));
}

}  // namespace
