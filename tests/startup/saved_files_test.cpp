#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include "engine/base/files.h"
#include "engine/base/saved_files.h"
#include "support/child_process.h"
#include "support/engine_test.h"

using testing::HasSubstr;
using testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

// A start that waits for a pipe, or fills its memory from a device, fails within these instead of hanging or taking
// the machine's memory.
constexpr double kLongestAnswer = 60;
constexpr size_t kMemoryCapMiB = 2048;

/// One start of the game in a child of its own on a data folder, its errors read with its answers.
class Start {
 public:
  explicit Start(const fs::path& folder, std::optional<uid_t> user = {})
      // The store's channel has the purchases read as the lobby opens.
      : m_Process("lumenfold-drive",
                  {"--data", folder, "--offline", "--seed", "1", "--set", "isCloseAds=true", "--set", "channel=Google"},
                  ChildProcess::Errors::InOutput, kMemoryCapMiB, user) {}

  /// The answer, or an error when the game has ended or took too long.
  Json Command(const std::string& line) {
    m_Process.WriteLine(line);
    while (const std::optional<std::string> output = m_Process.ReadLine(kLongestAnswer)) {
      if (output->starts_with("{\"ok\"")) return Json::Parse(*output);
      printed += *output + "\n";
    }
    return {{"ok", false}, {"error", "the game has ended"}};
  }

  bool ReachesTheLobby() {
    return Command("until DaTing 20")["ok"].AsBool() && Command("step 1")["ok"].AsBool() &&
           Command("stats")["errors"] == Json::Array();
  }

  int Finish() { return m_Process.Finish(); }
  int Kill() { return m_Process.Kill(SIGKILL); }

  /// What the game printed besides its answers.
  std::string printed;

 private:
  ChildProcess m_Process;
};

/// A device on which a player has played: a guest with 777 coins.
class PlayedDevice : public testing::Test {
 protected:
  void SetUp() override {
    Start first(data);
    ASSERT_TRUE(first.ReachesTheLobby()) << first.printed;
    ASSERT_TRUE(first.Command("player coinCount 777")["ok"].AsBool());
    first.Command("step 1");
    first.Finish();
    id = Files::Read(data / "lumenfold-device-id");
  }

  fs::path AccountFolder() const { return data / "lumenfold/GameData/AccountData" / id; }
  fs::path Store() const { return AccountFolder() / "gameData.gb"; }

  int64_t CoinsAfterAStart() {
    Start start(data);
    if (!start.ReachesTheLobby()) return -1;
    return start.Command("player")["player"]["coinCount"].AsLong();
  }

  /// What every saved file is, and holds; links are not followed.
  std::map<fs::path, std::string> Saves() const {
    std::map<fs::path, std::string> saves;
    const auto take = [&](const fs::path& path) {
      const fs::file_status status = fs::symlink_status(path);
      if (fs::is_symlink(status)) {
        saves[path] = "link to " + fs::read_symlink(path).string();
      } else if (fs::is_regular_file(status)) {
        saves[path] = Files::Read(path);
      } else if (fs::exists(status)) {
        saves[path] = "kind " + std::to_string(static_cast<int>(status.type()));
      }
    };
    for (const char* file : {"lumenfold-device-id", "lumenfold-preferences.xml", "lumenfold-purchases"}) {
      take(data / file);
    }
    for (const auto& entry : fs::recursive_directory_iterator(data / "lumenfold/GameData")) take(entry.path());
    return saves;
  }

  fs::path data = TestFolder() / "device";
  std::string id;
};

using StrangeFiles = PlayedDevice;

// Each is examined before it is read: none is a save, so each is set aside, and the start goes on.
TEST_F(StrangeFiles, InPlaceOfASaveAreSetAsideWithoutWaitingOrGrowing) {
  struct Strange {
    const char* what;
    std::function<void(const fs::path&)> put;
  };
  const Strange kinds[] = {
      {"a pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
      {"a link to an endless device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
      {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
      {"larger than any save",
       [](const fs::path& file) {
         Files::Replace(file, "");
         fs::resize_file(file, SavedFiles::kLargestSave + 1);
       }},
  };
  const fs::path files[] = {Store(), data / "lumenfold-device-id", data / "lumenfold-preferences.xml",
                            data / "lumenfold-purchases"};
  for (const fs::path& file : files) {
    for (const Strange& kind : kinds) {
      SCOPED_TRACE(file.filename().string() + " is " + kind.what);
      fs::remove_all(file.string() + ".damaged");
      fs::remove_all(file);
      kind.put(file);
      Start start(data);
      EXPECT_TRUE(start.ReachesTheLobby()) << start.printed;
      EXPECT_TRUE(fs::exists(fs::symlink_status(file.string() + ".damaged")));
    }
  }
  Start again(data);
  EXPECT_TRUE(again.ReachesTheLobby()) << again.printed;
}

using DamagedDeviceIds = PlayedDevice;

// The id names the guest's account folder, so the player stays the same.
TEST_F(DamagedDeviceIds, AreTakenBackFromTheAccountFolder) {
  const fs::path file = data / "lumenfold-device-id";
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"a pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
      {"a folder", [&] { fs::create_directories(file / "inside"); }},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file); }},
      {"no id", [&] { Files::Replace(file, "12345"); }},
      {"missing", [] {}},
  };
  for (const auto& [what, put] : damages) {
    SCOPED_TRACE(what);
    fs::remove_all(file);
    put();
    EXPECT_EQ(CoinsAfterAStart(), 777);
    EXPECT_EQ(Files::Read(file), id);
  }
  EXPECT_EQ(std::ranges::distance(fs::directory_iterator(AccountFolder().parent_path())), 1) << "no new player";
}

using UnreadableSaves = PlayedDevice;

// As root, which the tests run as, a file without permissions is still read; a link to itself is a file that is there
// and cannot be opened all the same.
TEST_F(UnreadableSaves, EndTheStartWithANoticeAndChangeNothing) {
  struct Unreadable {
    const char* what;
    fs::path inTheWay;
  };
  const Unreadable cases[] = {
      {"the player's store cannot be opened", Store()},
      {"the player's folder is a file", AccountFolder()},
      {"the preferences cannot be opened", data / "lumenfold-preferences.xml"},
  };
  for (const Unreadable& unreadable : cases) {
    SCOPED_TRACE(unreadable.what);
    const fs::path kept = TestFolder() / "kept";
    fs::rename(unreadable.inTheWay, kept);
    if (unreadable.inTheWay == AccountFolder()) {
      Files::Replace(unreadable.inTheWay, "not a folder");
    } else {
      fs::create_symlink(unreadable.inTheWay.filename(), unreadable.inTheWay);
    }
    const std::map<fs::path, std::string> before = Saves();

    Start start(data);
    ASSERT_TRUE(start.Command("until ErrorTip/Content/Text 30")["ok"].AsBool()) << start.printed;
    EXPECT_THAT(start.Command("text ErrorTip/Content/Text")["text"].Text(), HasSubstr("cannot be read"));
    EXPECT_FALSE(start.Command("until DaTing 0")["ok"].AsBool());
    EXPECT_THAT(start.printed, HasSubstr("saving stops"));
    EXPECT_TRUE(start.Command("tap ErrorTip/Content/Surre")["ok"].AsBool());
    EXPECT_TRUE(start.Command("step 1")["quit"].AsBool());
    start.Finish();
    EXPECT_EQ(Saves(), before);

    fs::remove(unreadable.inTheWay);
    fs::rename(kept, unreadable.inTheWay);
    EXPECT_EQ(CoinsAfterAStart(), 777);
  }
}

using UnwritableFolders = PlayedDevice;

// The tests run as root, for whom permissions are not checked, so the game runs as the owner of the folder here.
TEST_F(UnwritableFolders, EndTheStartWithANoticeAndLoseNothing) {
  if (getuid() != 0) GTEST_SKIP() << "needs to become another user";
  constexpr uid_t kOwner = 65534;
  // Everything below `readOnly` is the owner's to read only; the rest of the data folder is the owner's to write.
  const auto own = [&](const fs::path& readOnly) {
    const auto take = [&](const fs::path& path) {
      ASSERT_EQ(lchown(path.c_str(), kOwner, kOwner), 0);
      if (!fs::is_directory(fs::symlink_status(path))) return;
      const bool inside = path.native().starts_with(readOnly.native()) && !readOnly.empty();
      fs::permissions(path, inside ? fs::perms(0555) : fs::perms(0755));
    };
    take(data);
    for (const auto& entry : fs::recursive_directory_iterator(data)) take(entry.path());
  };
  fs::permissions(TestFolder(), fs::perms::others_exec, fs::perm_options::add);
  const std::string store = Files::Read(Store());
  struct Unwritable {
    const char* what;
    fs::path readOnly;
    bool damagedStore;
  };
  const Unwritable cases[] = {
      {"every folder", data, false},
      {"the player's folder, whose damaged store cannot be set aside", AccountFolder(), true},
  };
  for (const Unwritable& unwritable : cases) {
    SCOPED_TRACE(unwritable.what);
    if (unwritable.damagedStore) Files::Replace(Store(), "not a save");
    own(unwritable.readOnly);
    const std::map<fs::path, std::string> before = Saves();

    Start start(data, kOwner);
    ASSERT_TRUE(start.Command("until ErrorTip/Content/Text 30")["ok"].AsBool()) << start.printed;
    EXPECT_THAT(start.Command("text ErrorTip/Content/Text")["text"].Text(), HasSubstr("folder cannot be written"));
    EXPECT_FALSE(start.Command("until DaTing 0")["ok"].AsBool());
    EXPECT_THAT(start.printed, HasSubstr("saving stops"));
    EXPECT_EQ(start.Command("stats")["errors"], Json::Array()) << "only the notice";
    EXPECT_TRUE(start.Command("tap ErrorTip/Content/Surre")["ok"].AsBool());
    EXPECT_TRUE(start.Command("step 1")["quit"].AsBool());
    start.Finish();
    EXPECT_EQ(Saves(), before);
    own({});
    Files::Replace(Store(), store);
  }
  Start writable(data, kOwner);
  EXPECT_TRUE(writable.ReachesTheLobby()) << writable.printed;
  EXPECT_EQ(writable.Command("player")["player"]["coinCount"].AsLong(), 777);
}

using OneFolderOneGame = PlayedDevice;

TEST_F(OneFolderOneGame, ASecondCopyIsTurnedAwayAndAKilledOneHoldsNothing) {
  Start first(data);
  ASSERT_TRUE(first.ReachesTheLobby()) << first.printed;
  const std::map<fs::path, std::string> before = Saves();

  Start second(data);
  EXPECT_FALSE(second.Command("step 1")["ok"].AsBool());
  EXPECT_EQ(second.Finish(), EXIT_FAILURE);
  EXPECT_THAT(second.printed, HasSubstr("is in use by another copy of the game"));
  EXPECT_EQ(Saves(), before);

  ASSERT_TRUE(first.Command("player keyCount 77")["ok"].AsBool());
  first.Kill();
  Start afterTheKill(data);
  ASSERT_TRUE(afterTheKill.ReachesTheLobby()) << afterTheKill.printed;
  const Json player = afterTheKill.Command("player")["player"];
  EXPECT_EQ(std::tuple(player["coinCount"].AsLong(), player["keyCount"].AsLong()), std::tuple(777, 77));
}

}  // namespace
