#include "server/database.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "support/engine_test.h"

using namespace std::chrono_literals;

namespace {

/// Whether a copy of the database file alone, without its log, holds the player. A copy taken while a checkpoint is
/// writing the file may be torn, which only means not yet.
bool FileHoldsPlayer(const std::filesystem::path& file) {
  const std::filesystem::path copy = TestFolder() / "copy.db";
  for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(copy.string() + end);
  std::filesystem::copy_file(file, copy);
  try {
    server::Database database(copy.string());
    bool found = false;
    database.Transaction([&] { found = database.First("SELECT 1 FROM players WHERE id = 'p'").has_value(); });
    return found;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// The server thread never checkpoints, since that waits for the disk; another thread must, or the log only grows.
TEST(ServerDatabase, TheFileCatchesUpWithItsLogWhileOpen) {
  const std::filesystem::path file = TestFolder() / "server.db";
  server::Database database(file.string());
  database.Transaction([&] {
    database.Run(R"(INSERT INTO players (id, secret_hash, invite_code, name, head_picture, email, user_type, registered)
                    VALUES ('p', x'00', 'abcdef', 'Ann', '1', '', 1, 0))");
  });
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!FileHoldsPlayer(file) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(FileHoldsPlayer(file));
}

// Each commit goes into the log first; the checkpointer copies the log into the file only once a second.
TEST(ServerDatabase, ItsLogStaysWithinItsLimitUnderAFloodOfWrites) {
  constexpr int64_t kLimit = 1 << 20;
  const std::string bytes(256 << 10, 'x');
  const std::filesystem::path file = TestFolder() / "server.db";
  server::Database database(file.string(), kLimit);
  database.Transaction([&] {
    database.Run(R"(INSERT INTO players (id, secret_hash, invite_code, name, head_picture, email, user_type, registered)
                    VALUES ('p', x'00', 'abcdef', 'Ann', '1', '', 1, 0))");
  });
  uintmax_t largest = 0;
  for (int i = 0; i < 40; ++i) {
    database.Transaction([&] {
      database.Run("INSERT OR REPLACE INTO uploads VALUES ('p', ?, ?)", {std::to_string(i % 4), server::Blob{bytes}});
    });
    largest = std::max(largest, std::filesystem::file_size(file.string() + "-wal"));
  }
  EXPECT_LT(largest, kLimit + 2 * bytes.size());
}

// The totals of the waiting messages came after the messages themselves: a file from before gets them once.
TEST(ServerDatabase, CountsTheMessagesOfAnOlderFileOnce) {
  const std::string file = (TestFolder() / "server.db").string();
  const auto totals = [](server::Database& database) {
    std::vector<std::pair<std::string, int64_t>> found;
    database.Transaction([&] {
      for (const server::Row& row : database.Query("SELECT sender, bytes FROM waiting ORDER BY sender")) {
        found.emplace_back(row.Text(0), row.Int(1));
      }
    });
    return found;
  };
  const std::vector<std::pair<std::string, int64_t>> expected = {{"", 8}, {"a", 6}, {"b", 2}};
  {
    server::Database older(file);
    older.Transaction([&] {
      older.Run(R"(INSERT INTO players (id, secret_hash, invite_code, name, head_picture, email, user_type, registered)
                   VALUES ('a', x'00', 'aaaaaa', 'Ann', '1', '', 1, 0), ('b', x'01', 'bbbbbb', 'Bob', '1', '', 1, 0))");
      older.Run("DROP TABLE waiting");
      older.Run("DROP TRIGGER waiting_grows");
      older.Run("DROP TRIGGER waiting_shrinks");
      older.Run(R"(INSERT INTO messages VALUES (NULL, 'a', 'b', 1, 12, 'Hé!', 0), (NULL, 'a', 'b', 1, 12, 'Yo', 0),
                                               (NULL, 'b', 'a', 1, 12, 'Hi', 0))");
    });
  }
  for (int opening = 0; opening < 2; ++opening) {
    server::Database database(file);
    EXPECT_EQ(totals(database), expected);
  }
  server::Database database(file);
  database.Transaction([&] { database.Run("DELETE FROM messages WHERE sender = 'b'"); });
  EXPECT_EQ(totals(database), (std::vector<std::pair<std::string, int64_t>>{{"", 6}, {"a", 6}}));
}

// The room that uploads take is kept as they come and go, and as their players stop being newcomers; a file from
// before gets it once.
TEST(ServerDatabase, CountsTheRoomOfTheUploadsOfAnOlderFileOnceAndKeepsItAsTheyChange) {
  const std::string file = (TestFolder() / "server.db").string();
  const auto room = [](server::Database& database) {
    std::vector<std::pair<std::string, int64_t>> found;
    database.Transaction([&] {
      for (const server::Row& row : database.Query("SELECT part, bytes FROM upload_room ORDER BY part")) {
        found.emplace_back(row.Text(0), row.Int(1));
      }
    });
    return found;
  };
  using Room = std::vector<std::pair<std::string, int64_t>>;
  {
    server::Database older(file);
    older.Transaction([&] {
      older.Run(R"(INSERT INTO players (id, secret_hash, invite_code, name, head_picture, email, user_type, registered)
                   VALUES ('a', x'00', 'aaaaaa', 'Ann', '1', '', 1, 0), ('b', x'01', 'bbbbbb', 'Bob', '1', '', 1, 0))");
      older.Run("DROP TABLE upload_room");
      for (const server::Sql trigger : std::initializer_list<server::Sql>{
               "DROP TRIGGER upload_replaces", "DROP TRIGGER upload_added", "DROP TRIGGER upload_changed",
               "DROP TRIGGER upload_removed", "DROP TRIGGER newcomer_joins", "DROP TRIGGER newcomer_leaves"}) {
        older.Run(trigger);
      }
      older.Run("INSERT INTO newcomers VALUES ('b', 0)");
      older.Run(
          "INSERT INTO uploads VALUES ('a', 'photo', x'0102'), ('b', 'photo', x'030405'), ('b', 'puzzles', x'06')");
    });
  }
  for (int opening = 0; opening < 2; ++opening) {
    server::Database database(file);
    EXPECT_EQ(room(database), (Room{{"all", 6}, {"newcomers", 4}}));
  }
  server::Database database(file);
  database.Transaction([&] {
    database.Run("INSERT OR REPLACE INTO uploads VALUES ('b', 'photo', x'0708090A0B')");
    database.Run("DELETE FROM uploads WHERE player = 'a'");
  });
  EXPECT_EQ(room(database), (Room{{"all", 6}, {"newcomers", 6}}));
  database.Transaction([&] { database.Run("DELETE FROM newcomers WHERE player = 'b'"); });
  EXPECT_EQ(room(database), (Room{{"all", 6}, {"newcomers", 0}}));
}

/// From the next connection opened on, the process ends as a kill would, without a word to SQLite, as that connection
/// is about to run its statement number `step`.
void DieAtStatement(int step) {
  static std::atomic<int> left;
  left = step;
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(+[](sqlite3* connection, char**, const void*) {
    static std::atomic<bool> hooked = false;
    if (hooked.exchange(true)) return SQLITE_OK;  // The checkpointer's own connection comes after the upgrade.
    sqlite3_trace_v2(
        connection, SQLITE_TRACE_STMT,
        [](unsigned, void*, void*, void*) {
          if (--left == 0) _exit(0);
          return 0;
        },
        nullptr);
    return SQLITE_OK;
  }));
}

/// The totals that the upgrade of an older file adds, or the error that opening the file throws.
std::string Upgraded(const std::string& file) {
  try {
    server::Database database(file);
    std::string found;
    database.Transaction([&] {
      for (const server::Row& row : database.Query("SELECT sender, messages, bytes FROM waiting ORDER BY sender")) {
        found += fmt::format("{}:{}:{} ", row.Text(0), row.Int(1), row.Int(2));
      }
      for (const server::Row& row : database.Query("SELECT part, bytes FROM upload_room ORDER BY part")) {
        found += fmt::format("{}:{} ", row.Text(0), row.Int(1));
      }
      const server::Row names = *database.First(R"(SELECT (SELECT count(*) FROM player_names),
                                                          (SELECT coalesce(group_concat(invitee), '') FROM invitees_played))");
      found += fmt::format("names:{} played:{}", names.Int(0), names.Text(1));
    });
    return found;
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

// A kill during the first start on an older file once left it half upgraded, and every start after it failed.
TEST(ServerDatabase, AnUpgradeKilledAtAnyStepStartsAgainFromTheOlderFile) {
  const std::string older = (TestFolder() / "older.db").string();
  const std::string file = (TestFolder() / "server.db").string();
  {
    server::Database database(older);
    database.Transaction([&] {
      database.Run(R"(INSERT INTO players (id, secret_hash, invite_code, name, head_picture, email, user_type,
                                           registered)
                      VALUES ('a', x'00', 'aaaaaa', 'Ann', '1', '', 1, 0), ('b', x'01', 'bbbbbb', 'Bob', '1', '', 1, 0))");
      for (const server::Sql drop : std::initializer_list<server::Sql>{
               "DROP TABLE waiting", "DROP TRIGGER waiting_grows", "DROP TRIGGER waiting_shrinks",
               "DROP TABLE upload_room", "DROP TRIGGER upload_replaces", "DROP TRIGGER upload_added",
               "DROP TRIGGER upload_changed", "DROP TRIGGER upload_removed", "DROP TRIGGER newcomer_joins",
               "DROP TRIGGER newcomer_leaves", "DROP TABLE player_names", "DROP TRIGGER player_named",
               "DROP TRIGGER player_renamed", "DROP TABLE invitees_played", "DROP TRIGGER invitee_plays",
               "DROP TRIGGER invitee_joins"}) {
        database.Run(drop);
      }
      database.Run(R"(INSERT INTO messages VALUES (NULL, 'a', 'b', 1, 12, 'Hé!', 0), (NULL, 'a', 'b', 1, 12, 'Yo', 0),
                                                  (NULL, 'b', 'a', 1, 12, 'Hi', 0))");
      database.Run("INSERT INTO newcomers VALUES ('b', 0)");
      database.Run("INSERT INTO uploads VALUES ('a', 'photo', x'0102'), ('b', 'photo', x'030405')");
      database.Run("UPDATE players SET inviter = 'a', bingos = 1 WHERE id = 'b'");
      database.Run("INSERT INTO invites VALUES ('b', 'a', NULL)");
    });
  }
  const std::string whole = ":3:8 a:2:6 b:1:2 all:5 newcomers:3 names:2 played:b";
  bool finished = false;
  for (int step = 1; !finished && step < 1000; ++step) {
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file + end);
    for (const char* end : {"", "-wal"}) {
      if (std::filesystem::exists(older + end)) std::filesystem::copy_file(older + end, file + end);
    }
    const pid_t child = fork();
    if (child == 0) {
      DieAtStatement(step);
      server::Database database(file);
      _exit(1);  // Every step has been run.
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    finished = WEXITSTATUS(status) == 1;
    // The next start finishes the upgrade, and the one after it finds the totals as they were left.
    EXPECT_EQ(Upgraded(file), whole) << "killed at statement " << step;
    EXPECT_EQ(Upgraded(file), whole) << "killed at statement " << step;
  }
  EXPECT_TRUE(finished);
}

}  // namespace
