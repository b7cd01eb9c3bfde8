/*
 * Writes history through the recorders, closes and reopens the store, and compares the bytes on
 * disk or the records that come back. A virtual wall clock keeps times repeatable and lets a test
 * age its records without waiting. The store is a singleton that the recorders share, so it must
 * be open for a record to count, and reopening it is how a test reaches the state of a fresh
 * start.
 */
#include <sys/wait.h>

#include <thread>

#include "data/history_records.h"
#include "data/puzzle_record.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/random.h"
#include "support/hex.h"
#include "support/journeys/journey.h"

using testing::ElementsAre;

namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
constexpr GamePlayType kClassic = GamePlayType::ClassBingo;

class Records : public testing::Test {
 protected:
  void SetUp() override {
    Clock::UseVirtualWall(Journey::kNoon);  // Weeks away from any change of daylight saving.
    store.Init("ann");
  }

  // Closing drops what the recorders hold in memory without saving it, so whatever is read
  // afterwards has come from the files of that user.
  void Reopen(const std::string& user = "ann") {
    store.Close();
    store.Init(user);
  }

  std::string PathOf(const char* name) const { return store.dataBaseFileDir() + name; }

  static std::vector<std::string> LevelUps() {
    std::vector<std::string> data;
    for (const auto& event : PlayerEventRcoder::GetEventsByType(PlayerEvent::LevelUp)) data.push_back(event->data);
    return data;
  }

  static void AddLevelUp(const std::string& data, bool isSave = true) {
    PlayerEventRcoder::InserData(PlayerEvent::LevelUp, data, isSave);
  }

  GameDataBaseManger& store = GameDataBaseManger::instance();
};

TEST_F(Records, FilesHaveTheirLayoutsAndReadBackUnchanged) {
  PlayGameRecoder::InserData(kClassic, 3, 4, 8, 258, true);
  AddLevelUp("7");
  RelationRecoder::AddRelation("9", 5);
  const auto puzzle = PlazzRecoder::GetNowRecoder(kClassic, 3, 0, 9);
  // The puzzle has 9 pieces, numbered 0 to 8. 9 and -1 lie just outside and must change nothing,
  // which is why the count below is 2.
  for (const int piece : {0, 4, 9, -1}) puzzle->UpdateLine(piece, true, true);

  // Saving what has not been read yet must keep it, too.
  Reopen();
  PlayGameRecoder::Save();
  PlayerEventRcoder::Save();
  RelationRecoder::SaveData();
  PlazzRecoder::SaveData();

  // A string is stored as a two-byte length, low byte first, and then its characters: the ticks
  // have 18 digits, hence 12 00, and the event "7" becomes 01 00 37.
  const std::string time = Hex("12 00") + std::to_string(DateTime::Now().ticks);
  EXPECT_EQ(Files::Read(PathOf("PlayGameRecoder")), time + Hex("02 03 04 08 02 01 00"));
  EXPECT_EQ(Files::Read(PathOf("PlayerEventRcoder")), time + Hex("02 01 00 37"));
  EXPECT_EQ(Files::Read(PathOf("RelationRecoder")), Hex("01 00 39 05") + time);
  EXPECT_EQ(Files::Read(PathOf("BingoPlazzRecoder")), time + Hex("02 03 00 00 00 00 09 00 01 00 00 00 01 00 00 00 00"));
  EXPECT_EQ(PlazzRecoder::GetNowRecoder(kClassic, 3, 0, 9)->nowGetPlazzCount(), 2);
  // Asking for a puzzle that was never started gives null and, unlike GetNowRecoder, makes no new
  // one.
  EXPECT_EQ(PlazzRecoder::GetRecoder(GamePlayType::SpecilBingo, 3, 0), nullptr);
}

TEST_F(Records, UnsavedOnesWaitForTheNextSaveAndOversizedOnesAreRefused) {
  AddLevelUp("lost", false);
  Reopen();
  AddLevelUp("kept", false);
  // 70000 characters are more than a two-byte length can tell, at most 65535. The refusal has to
  // come on adding, and must leave the waiting "kept" fit to be saved.
  EXPECT_THROW(AddLevelUp(std::string(70000, 'x'), false), std::length_error);
  PlayerEventRcoder::Save();
  store.Close();
  // With no store open the event is dropped, even though it asks to be saved at once; it must not
  // turn up in the file opened next.
  AddLevelUp("while closed");
  Reopen();
  EXPECT_THAT(LevelUps(), ElementsAre("kept"));
}

TEST_F(Records, AFileCutAnywhereKeepsItsWholeRecordsAndTakesNewOnes) {
  AddLevelUp("1");
  AddLevelUp("2");
  const std::string whole = Files::Read(PathOf("PlayerEventRcoder"));
  // Both records have the same length, so half the file is exactly the first one. Each cut from
  // there to one byte short of the end keeps "1" and spoils "2".
  for (size_t size = whole.size() / 2; size < whole.size(); ++size) {
    Files::Replace(PathOf("PlayerEventRcoder"), whole.substr(0, size));
    // The file was replaced under an open store, so closing must not write the old records back.
    // The torn rest has to go before "3" is added, or its bytes would be read as part of the new
    // record.
    Reopen();
    AddLevelUp("3");
    AddLevelUp("4");
    Reopen();
    ASSERT_THAT(LevelUps(), ElementsAre("1", "3", "4")) << size;
  }
}

TEST_F(Records, AKillWhileSavingLeavesAWholeFile) {
  AddLevelUp("0");
  for (int kills = 0; kills < 20; ++kills) {
    const size_t before = LevelUps().size();
    const pid_t writer = fork();
    // In the child fork returns 0 and the loop runs until the kill; in the parent the condition
    // fails at once. Each event holds its own index, so with 5 events present the child goes on
    // with "5", "6" and so on.
    for (size_t count = before; writer == 0; ++count) {
      AddLevelUp(std::to_string(count));
      PlayerEventRcoder::Save();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(Random::Range(0, 10000)));
    kill(writer, SIGKILL);
    // Waits until the child is gone, so that nothing else writes to the file when it is opened
    // again.
    waitpid(writer, nullptr, 0);

    Reopen();
    const std::vector<std::string> after = LevelUps();
    ASSERT_GE(after.size(), before);
    // As event n holds "n", the last one must equal the count less one. A lost or doubled record
    // would break that.
    ASSERT_EQ(after.back(), std::to_string(after.size() - 1));
  }
}

TEST_F(Records, ExpireAtTheirExactAges) {
  AddLevelUp("old");
  RelationRecoder::AddRelation("rejecter", 3);
  RelationRecoder::AddRelation("liked", 5);
  // Shifts add up from call to call, and the sizes come back in the order liked, rejecter,
  // level-ups.
  const auto purgeAfter = [](double seconds) {
    Clock::ShiftWall(seconds);
    RelationRecoder::DeleteRelation(3, 48);
    RelationRecoder::DeleteRelationForDay(5, 1);
    PlayerEventRcoder::Delete(30);
    return std::vector{RelationRecoder::GetRelations(5, "liked").size(), RelationRecoder::GetRelations(3).size(),
                       LevelUps().size()};
  };
  EXPECT_THAT(purgeAfter(0), ElementsAre(1, 1, 1));
  EXPECT_THAT(purgeAfter(47 * kHour), ElementsAre(0, 1, 1));
  // At exactly 48 hours the rejection is already gone, whereas the event is still there at exactly
  // 30 days (48 hours and 28 days) and goes one second later. The two limits treat equality
  // differently.
  EXPECT_THAT(purgeAfter(kHour), ElementsAre(0, 0, 1));
  EXPECT_THAT(purgeAfter(28 * kDay), ElementsAre(0, 0, 1));
  EXPECT_THAT(purgeAfter(1), ElementsAre(0, 0, 0));
}

TEST_F(Records, AUserIdCannotLeadOutOfTheFolder) {
  Reopen("../../escaped");
  PlazzRecoder::GetNowRecoder(kClassic, 1, 0, 4);
  EXPECT_TRUE(PlazzRecoder::RestPlazzData("../other", *PlazzRecoder::GetPlazzData()));
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TestFolder())) {
    if (!entry.is_regular_file()) continue;
    EXPECT_EQ(entry.path().parent_path().parent_path().filename(), "DataBase");
    ++files;
  }
  // The count proves that both user ids led to a file; with an empty folder the loop above would
  // check nothing and still pass.
  EXPECT_EQ(files, 2);
}

}  // namespace
