// Pulls the plug on the real game, again and again, and checks that it always reopens the same account, whole.
// It takes several minutes, so it is not part of the usual run:
//
//     build/bin/lumenfold-tests --gtest_also_run_disabled_tests --gtest_filter='KilledGame.*'

#include <csignal>
#include <random>
#include <set>
#include <thread>

#include "core/json.h"
#include "data/history_records.h"
#include "data/puzzle_record.h"
#include "engine/base/files.h"
#include "support/child_process.h"
#include "support/engine_test.h"

namespace fs = std::filesystem;
using namespace testing;

namespace {

constexpr int kKills = 200;
constexpr char kDevice[] = "device";

template <class Record>
size_t WholeRecordBytes(const std::string& bytes) {
  return ReadWholeRecords(bytes, [](ByteBuffer& buffer) { Record().ReadLine(buffer); });
}

/// What a file of the data folder should be after any kill: the store decodes, and record files hold whole records.
void ExpectWhole(const fs::path& file) {
  const std::string name = file.filename().string();
  EXPECT_THAT(name, Not(HasSubstr(".damaged"))) << "a start found " << file << " damaged";
  const std::string bytes = Files::Read(file);
  if (name == "gameData.gb") {
    std::string text = bytes;
    for (char& byte : text) byte ^= 0x5A;
    EXPECT_TRUE(text.empty() || JsonExtensions::DecodeJson(text).IsObject()) << file;
  } else if (name == PlayGameRecoder::dataBaseName) {
    EXPECT_EQ(WholeRecordBytes<PlayGameRecoder>(bytes), bytes.size()) << file;
  } else if (name == PlayerEventRcoder::dataBaseName) {
    EXPECT_EQ(WholeRecordBytes<PlayerEventRcoder>(bytes), bytes.size()) << file;
  } else if (name == PlazzRecoder::dataBaseName) {
    EXPECT_EQ(WholeRecordBytes<PlazzRecoder>(bytes), bytes.size()) << file;
  }
}

/// Starts the game on the same device and returns its player once the lobby is up.
Json PlayerAfterStart() {
  OtherPlayer game(kDevice);
  game.Until("DaTing", 120);
  return game.Command("player")["player"];
}

TEST(KilledGame, DISABLED_AlwaysReopensTheSameWholeAccount) {
  std::mt19937 random(std::random_device{}());
  const Json first = PlayerAfterStart();
  int level = first["level"].AsInt();
  int midSave = 0;
  std::set<fs::path> temporaries;
  for (int kill = 0; kill < kKills; ++kill) {
    {
      OtherPlayer game(kDevice, {"--offline", "--seed", std::to_string(kill)});
      // Half of the kills hit the start, the others a game played at random, with its rounds and rewards.
      if (kill % 2 == 1) {
        game.Until("DaTing", 120);
        game.process.WriteLine("monkey 100000");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(0, 3000)(random)));
      game.process.Kill(SIGKILL);
    }
    bool savingWhenKilled = false;
    for (const auto& entry : fs::recursive_directory_iterator(TestFolder() / kDevice)) {
      if (!entry.is_regular_file()) continue;
      ExpectWhole(entry.path());
      // A new temporary file is left by a kill in the middle of replacing a file.
      savingWhenKilled |= entry.path().extension() == ".new" && temporaries.insert(entry.path()).second;
    }
    midSave += savingWhenKilled;
    if (kill % 10 != 9) continue;
    const Json player = PlayerAfterStart();
    ASSERT_EQ(player["uniqueId"], first["uniqueId"]) << "after " << kill + 1 << " kills";
    EXPECT_GE(player["level"].AsInt(), level);
    level = player["level"].AsInt();
  }
  std::cout << kKills << " kills, " << midSave << " of them while a file was being replaced; the player reached level "
            << level << "\n";
}

}  // namespace
