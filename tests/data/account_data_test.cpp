/*
 * Checks that accounts, preferences, record files and saved events keep whole content through
 * account switches, damaged files, a killed process and a full disk, and that cache entries expire
 * on time. The account store is shared state: Init opens it for one user, and Close must come
 * before another can be opened. Much is judged on the files themselves, by undoing the store's
 * byte mask or by comparing inodes to tell a write in place from a replacement. FullDisk makes
 * writes fail for as long as its object lives, so the blocks around it mark where space runs out
 * and returns.
 */
#include "data/account_data.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "data/cache_data.h"
#include "data/saved_events.h"
#include "engine/base/application.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/preferences.h"
#include "engine/base/random.h"
#include "engine/base/saved_files.h"
#include "support/engine_test.h"
#include "support/full_disk.h"

namespace Store = AccountDataManager;
using namespace testing;

namespace {

void SwitchTo(const std::string& user) {
  // Without this the next Init would leave the earlier user's store open.
  Store::Close();
  Store::Init(user);
}

TEST(AccountData, KeepsEachUsersValuesApart) {
  Store::SetInt("n", 1);
  // No account is open yet, so the value set above was not kept and the default comes back.
  EXPECT_EQ(Store::GetInt("n", 7), 7);
  Store::Init("a");
  // Ignored, because a's store is still open: the values set next are read back from a's folder.
  Store::Init("b");
  Store::SetFloat("n", 3);
  Store::SetString("gone", "x");
  Store::DeleteKey("gone");
  std::string bytes = Files::Read(Store::accountDataDir() + "a/gameData.gb");
  // The store masks every byte with the same XOR, so applying it again gives the plain JSON.
  for (char& byte : bytes) byte ^= 0x5A;
  EXPECT_EQ(bytes, R"({"n":3})");

  PerAccount<int> kept;
  const auto read = [] { return Store::GetInt("n"); };
  EXPECT_EQ(kept.Get(read), 3);
  SwitchTo("..");
  // The kept value belongs to the account it was read for. After the switch it is read afresh, and
  // the new account has no "n".
  EXPECT_EQ(kept.Get(read), 0);
  // The dots of the user name are escaped, so the folder stays inside the account folder instead
  // of becoming its parent.
  EXPECT_TRUE(std::filesystem::exists(Store::accountDataDir() + "%2E%2E/gameData.gb"));
  SwitchTo("a");
  EXPECT_EQ(Store::GetInt("n"), 3);
  Store::DeleteAll();
  // Reopening shows that DeleteAll emptied the file and not just the values in memory.
  SwitchTo("a");
  EXPECT_FALSE(Store::HasKey("n"));
}

TEST(AccountData, ADamagedFileIsSetAsideAndLaterWritesAreKept) {
  const std::string file = Store::fileDir("a") + "gameData.gb";
  const std::filesystem::path preferences = Application::Get().persistentDataPath / "lumenfold-preferences.xml";
  Files::Replace(file, "rubbish");
  // Cut off inside an element, as a broken write could leave it. Both files are damaged before
  // anything opens them.
  Files::Replace(preferences, "<Preferences><Int");
  Store::Init("a");
  Store::SetInt("n", 1);
  // Quote, angle bracket, line break, tab and leading space would be changed or break the XML if
  // they were not escaped.
  Preferences::SetString("text", " a\"<\n\t");
  SwitchTo("a");
  EXPECT_EQ(Store::GetInt("n"), 1);
  EXPECT_EQ(Preferences::GetString("text"), " a\"<\n\t");
  EXPECT_EQ(Preferences::GetInt("text", 4), 4);
  EXPECT_EQ(Files::Read(file + ".damaged"), "rubbish");
  EXPECT_EQ(Files::Read(preferences.string() + ".damaged"), "<Preferences><Int");
}

TEST(AccountData, AProcessKilledWhileSavingLeavesWholeStores) {
  constexpr size_t kLength = 20000;
  const auto save = [](int count) {
    // Each save fills its long strings with a single letter, so a mixture of two saves would show
    // as more than one letter.
    const char letter = static_cast<char>('a' + count % 26);
    Store::SetString("text", std::string(kLength, letter));
    Store::SetShownString("shown", std::string(kLength, letter));
    // Mostly a change of digits, which is written in place.
    for (int step = 0; step < 5; ++step) Store::SetShownString("count", std::to_string(1000000 + count * 5 + step));
    Preferences::SetString("text", std::string(kLength, letter));
  };
  Store::Init("a");
  // Full values exist before the first fork, so a child killed before it saves anything still
  // leaves something whole to read.
  save(0);
  for (int round = 0; round < 30; ++round) {
    Store::Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop and ends only by the kill; in the parent the condition is
    // false at once.
    for (int i = 0; child == 0; ++i) save(i);
    // A random wait of up to 20 milliseconds lets the kills land at different moments of a save.
    std::this_thread::sleep_for(std::chrono::microseconds(Random::Range(0, 20000)));
    kill(child, SIGKILL);
    // The child must be gone before the files are opened again, or they could still change under
    // the checks.
    waitpid(child, nullptr, 0);
    Store::Init("a");
    const std::string shown = Store::GetString("shown");
    ASSERT_EQ(Store::GetString("text").size(), kLength);
    ASSERT_EQ(std::ranges::count(shown, shown.front()), kLength);
    ASSERT_THAT(Store::GetString("count"), MatchesRegex("1[0-9]{6}"));
    ASSERT_EQ(Preferences::GetString("text").size(), kLength);
  }
}

// A shown value's save does not wait for the disk, so the store cannot count its bytes as there.
TEST(AccountData, TheSaveAfterAShownValueTakesItToTheDisk) {
  Store::Init("a");
  const std::filesystem::path file = Store::fileDir("a") + "gameData.gb", seen = file.string() + ".seen";
  // A name kept for the file as it is now, which a replacement leaves behind.
  const auto replacedSinceSeen = [&] {
    // The first call finds no mark, answers false and only sets one. Each later call moves the
    // mark to the present file, so an answer covers just the time since the previous call.
    const bool replaced = std::filesystem::exists(seen) && !std::filesystem::equivalent(file, seen);
    std::filesystem::remove(seen);
    std::filesystem::create_hard_link(file, seen);
    return replaced;
  };
  const auto held = [&] {
    std::string bytes = Files::Read(file);
    for (char& byte : bytes) byte ^= 0x5A;
    return bytes;
  };
  Store::SetShownString("count", "1");
  EXPECT_EQ(held(), R"({"count":"1"})") << "written at once";

  replacedSinceSeen();
  Store::SetShownString("count", "2");
  EXPECT_EQ(held(), R"({"count":"2"})");
  EXPECT_FALSE(replacedSinceSeen()) << "its digit written in place";
  // The text is already right, yet the file must be replaced, since the digit written in place was
  // never confirmed to be on the disk.
  Store::SaveData();
  EXPECT_TRUE(replacedSinceSeen()) << "written again, to reach the disk";
  Store::SaveData();
  // Nothing is pending and the value is the same, so neither this nor the SaveData before it may
  // write.
  Store::SetString("count", "2");
  EXPECT_FALSE(replacedSinceSeen()) << "known to be on the disk";
  Store::SetShownString("count", "3");
  // An ordinary value saved after a shown one takes both to the disk in a new file.
  Store::SetInt("coins", 5);
  EXPECT_TRUE(replacedSinceSeen());
  SwitchTo("a");
  EXPECT_EQ(Store::GetString("count"), "3");
}

// What a kill or a power cut could mix of the old and the new bytes must still be a whole table.
TEST(AccountData, AShownValueIsWrittenInPlaceOnlyWhereItsDigitsChange) {
  // In place means the same length with only digits differing: 1999 to 2000 qualifies though all
  // four change, 9999 to 10000 grows, and 10a0 brings in a letter. An equal value is not written
  // at all.
  const struct {
    const char* before;
    const char* after;
    bool inPlace;
  } cases[] = {{"1000", "1001", true},
               {"1999", "2000", true},
               {"9999", "10000", false},
               {"1000", "10a0", false},
               {"1000", "1000", false}};
  Store::Init("a");
  const std::filesystem::path file = Store::fileDir("a") + "gameData.gb", seen = file.string() + ".seen";
  Store::SetInt("first", 1);
  for (const auto& [before, after, inPlace] : cases) {
    SCOPED_TRACE(after);
    Store::SetShownString("count", before);
    std::filesystem::remove(seen);
    // The link is made after the starting value is stored, so only the change to the second value
    // decides whether both names still share a file.
    std::filesystem::create_hard_link(file, seen);
    Store::SetShownString("count", after);
    // The last case is not in place, but it writes nothing, so the file must be the same there
    // too.
    EXPECT_EQ(std::filesystem::equivalent(file, seen), inPlace || std::string(before) == after);
    std::string bytes = Files::Read(file);
    for (char& byte : bytes) byte ^= 0x5A;
    EXPECT_EQ(bytes, fmt::format(R"({{"first":1,"count":"{}"}})", after));
  }
}

TEST(AccountData, AValueThatIsNoNumberReadsAsTheDefault) {
  Store::Init("a");
  Store::SetString("text", "x");
  // 1e30 is a number but far beyond an int, so GetInt gives the default instead of an overflowed
  // value.
  Store::SetFloat("huge", 1e30f);
  EXPECT_EQ(Store::GetInt("text", 7), 7);
  EXPECT_EQ(Store::GetFloat("text", 7), 7);
  EXPECT_EQ(Store::GetInt("huge", 7), 7);
}

TEST(Files, ARewriteWritesOverTheSpareAndSwapsItWithTheFile) {
  namespace fs = std::filesystem;
  const fs::path file = TestFolder() / "spare" / "file", spare = file.string() + ".spare";
  const auto inode = [](const fs::path& path) {
    // The word struct is needed because a function of the same name hides the type.
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
  };
  Files::Rewrite(file, "first");
  EXPECT_FALSE(fs::exists(spare));
  Files::Rewrite(file, "second");
  // The first write makes no spare; from the second on, the spare holds the content before the
  // current one.
  EXPECT_EQ(Files::Read(spare), "first");
  // No file is made or freed any more: the last content's file takes the next.
  for (const std::string next : {"the third and longest", "4"}) {
    const auto last = inode(file), spareBefore = inode(spare);
    Files::Rewrite(file, next);
    EXPECT_EQ(Files::Read(file), next);
    // The two files trade places: with the file on inode A and the spare on B, the new text goes
    // into B, which becomes the file, and A becomes the spare. When "4" overwrites the longer
    // "second", no tail of it may remain.
    EXPECT_EQ(inode(file), spareBefore);
    EXPECT_EQ(inode(spare), last);
  }
  fs::remove(spare);
  // A folder cannot be written over as a spare, so Rewrite has to manage without one. Remove then
  // clears the folder along with the file.
  fs::create_directory(spare);
  Files::Rewrite(file, "past something in the spare's place");
  EXPECT_EQ(Files::Read(file), "past something in the spare's place");
  Files::Remove(file);
  EXPECT_TRUE(fs::is_empty(file.parent_path()));
}

TEST(Files, TwoWritersOfOneFileNeverShareItsSpare) {
  namespace fs = std::filesystem;
  const fs::path file = TestFolder() / "shared" / "file", spare = file.string() + ".spare";
  Files::Rewrite(file, "first");
  Files::Rewrite(file, "second");
  // Another writer is writing the spare: this one replaces the file the plain way and leaves the spare as it is.
  const int other = open(spare.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  // The lock belongs to this separate opening of the file, so it shuts out Rewrite even within the
  // same process.
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  Files::Rewrite(file, "third, beside a writer");
  EXPECT_EQ(Files::Read(file), "third, beside a writer");
  EXPECT_EQ(Files::Read(spare), "first");
  // Closing releases the lock, so the next Rewrite uses the spare again and leaves the third text
  // in it.
  close(other);
  Files::Rewrite(file, "fourth");
  EXPECT_EQ(Files::Read(file), "fourth");
  EXPECT_EQ(Files::Read(spare), "third, beside a writer");
}

TEST(Files, AFullDiskLeavesTheOldContent) {
  const std::filesystem::path file = TestFolder() / "disk" / "file";
  Files::Replace(file, "old");
  {
    const FullDisk disk;
    // Twenty bytes are more than FullDisk lets through. All three ways of writing must throw and
    // leave "old" whole, without part of an append.
    EXPECT_THROW(Files::Replace(file, std::string(20, 'x')), std::system_error);
    EXPECT_THROW(Files::Rewrite(file, std::string(20, 'x')), std::system_error);
    EXPECT_THROW(Files::Append(file, std::string(20, 'x')), std::system_error);
  }
  EXPECT_EQ(Files::Read(file), "old");
  // Only the file itself may be left: a failed write clears away its temporary file.
  EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(file.parent_path())), 1);
}

TEST(Files, OnlyAbandonedTemporaryFilesAreTidiedAway) {
  const std::filesystem::path folder = TestFolder() / "player";
  for (const char* name : {"save", "save.1.new", "save.2.new"}) Files::Replace(folder / name, "");
  for (const char* old : {"save", "save.1.new"}) {
    // Age alone is not enough: "save" is old too but lacks the temporary ending, and save.2.new is
    // recent enough to belong to a writer still at work.
    last_write_time(folder / old, last_write_time(folder / old) - std::chrono::hours(1));
  }
  Files::RemoveLeftovers(TestFolder());
  EXPECT_THAT(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(folder), {}),
              UnorderedElementsAre(folder / "save", folder / "save.2.new"));
}

TEST(SavedFiles, WhatWaitsForRoomIsWrittenInOrderUnlessItWasRemoved) {
  // The folder names share a beginning on purpose: removing "player" must not touch what waits for
  // "player2".
  const std::filesystem::path kept = TestFolder() / "player2" / "file", removed = TestFolder() / "player" / "file";
  SavedFiles::Replace(kept, "old");
  {
    const FullDisk disk;
    // The second record has to wait behind the first, or the file would end up with them out of
    // order.
    for (const char* record : {", the first record", ", the second"}) SavedFiles::Append(kept, record);
    SavedFiles::Replace(removed, "too long to be written");
    EXPECT_FALSE(SavedFiles::CatchUp());
  }
  EXPECT_THAT(TakeGuardedErrors(), SizeIs(2)) << "once for each file";
  // Also drops the write waiting for that folder, so catching up does not bring the removed file
  // back.
  SavedFiles::Remove(removed.parent_path());
  EXPECT_TRUE(SavedFiles::CatchUp());
  EXPECT_EQ(Files::Read(kept), "old, the first record, the second");
  EXPECT_EQ(SavedFiles::Read(removed), std::nullopt);
}

// An append that finds a pipe or a folder where a record file was read sets the thing aside and writes a fresh file,
// as a read would have, instead of throwing out of the game's step.
TEST(SavedFiles, AnAppendThatMeetsNoFileSetsItAsideAndKeepsTheRecord) {
  const std::filesystem::path folder = TestFolder() / "records";
  // The folder is not empty, so it has to be moved aside whole.
  std::filesystem::create_directories(folder / "folder" / "inside");
  // Opening a pipe for writing waits until something reads it, so an append that simply opened the
  // path could hang.
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  for (const char* name : {"pipe", "folder"}) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(SavedFiles::Append(folder / name, "a record"));
    EXPECT_THAT(TakeGuardedErrors(), SizeIs(1));
    EXPECT_TRUE(SavedFiles::CatchUp());
    EXPECT_EQ(Files::Read(folder / name), "a record");
    // Looks at the entry itself without opening it or following a link, which suits a pipe as well
    // as a folder.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder / (name + std::string(".damaged")))));
  }
}

TEST(SavedEvents, KeepTheirOrderAndBelongToOneAccount) {
  CanSaveEventManager& events = CanSaveEventManager::instance();
  Store::Init("a");
  for (const int level : {4, 5, 6}) events.AddEvent(1, {{"level", level}});
  // The three events got the ids 1, 2 and 3; this removes the second, level 5, and leaves the ids
  // of the others alone.
  events.RemoveEvent(1, 2);

  SwitchTo("b");
  // Text that cannot be decoded reads as no events, and numbering for this account begins again at
  // 1.
  Store::SetString(CanSaveEventManager::saveDatakey, "{broken");
  EXPECT_THAT(events.GetEvents(1), IsEmpty());
  events.AddEvent(2);
  EXPECT_EQ(Store::GetString(CanSaveEventManager::saveDatakey), R"({"nowId":1,"events":{"2":[{"id":1,"data":{}}]}})");

  SwitchTo("a");
  EXPECT_THAT(events.GetEvents(1),
              ElementsAre(FieldsAre(1, 1, Json{{"level", 4}}), FieldsAre(3, 1, Json{{"level", 6}})));
  events.RemoveEvents(1);
  EXPECT_THAT(events.GetEvents(1), IsEmpty());
}

TEST(Cache, EntriesExpireOnRealTimeUnlessTheirClockIsRestarted) {
  CacheDataManager& cache = CacheDataManager::instance();
  // With game time stopped, entries can expire only by real time.
  Clock::SetTimeScale(0);
  // A lifetime of 0 means that the entry never expires; the key is made by the cache and returned.
  const int forever = cache.Cache(1, 0);
  for (const char* key : {"kept", "restarted"}) cache.Cache(key, 2, 2, true);
  StepSeconds(1.5);
  // Changes the value but not the clock: "kept" still ends at 2 seconds, while "restarted" now
  // lasts from 1.5 to 3.5. At 2.5 seconds only the second is left.
  cache.Cache("kept", 3, 2, false);
  cache.Cache("restarted", 4, 2, true);
  EXPECT_EQ(cache.GetCacheObj<int>("kept"), 3);
  StepSeconds(1);
  EXPECT_FALSE(cache.ExitsKey("kept"));
  EXPECT_EQ(cache.GetCacheObj<int>("restarted"), 4);
  EXPECT_EQ(cache.GetCacheObj<int>(forever), 1);
  cache.Clearn();
  // The cache was just emptied, yet the next key is 4: clearing does not start the numbering over.
  EXPECT_EQ(cache.Cache(0, 0), 4);
}

}  // namespace
