#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "server/checkpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// The text of a statement. It must be known when compiling, so no input can ever become part of one.
struct Sql {
  consteval Sql(const char* literal) : text(literal) {}
  const char* text;
};

/// Bytes that are not text.
struct Blob {
  std::string_view bytes;
};

struct Row {
  int64_t Int(size_t column) const { return std::get<int64_t>(values.at(column)); }
  const std::string& Text(size_t column) const { return std::get<std::string>(values.at(column)); }

  std::vector<std::variant<int64_t, std::string>> values;
};

/// The most that the log of changes not yet copied into the file may hold. The checkpointer is woken at a quarter of
/// it; past it, the writer empties the log itself. An hour of a busy game writes less than this, and the checkpointer
/// copies it every second.
inline constexpr int64_t kMaxLogBytes = 32 << 20;

/// Everything the server keeps, in one SQLite file. Every failure throws `std::runtime_error`.
class Database {
 public:
  using Arguments = std::initializer_list<std::variant<int64_t, std::string_view, Blob>>;

  /// Opens the file, creating it and its tables when missing. Its log never holds much more than `maxLogBytes`.
  explicit Database(const std::string& file, int64_t maxLogBytes = kMaxLogBytes);

  /// Runs `work` with the database to itself. Once this returns, its changes survive the death of the process; if it
  /// throws, there are none. Threads that share a database use it only in here.
  void Transaction(const std::function<void()>& work);

  /// Has `undo` called if the transaction under way is rolled back, the latest first, so that what is kept in memory
  /// beside the file can go back with it. Outside a transaction there is nothing to undo.
  void OnRollback(std::function<void()> undo);

  std::vector<Row> Query(Sql sql, Arguments arguments = {});
  std::optional<Row> First(Sql sql, Arguments arguments = {});
  /// Hands each row to `take` as it is read, until it returns false.
  void Each(Sql sql, Arguments arguments, const std::function<bool(const Row&)>& take);
  /// Returns the number of rows changed.
  int Run(Sql sql, Arguments arguments = {});
  /// Copies the log into the file and empties it, outside a transaction: after work done once at the start that
  /// wrote much, so that no answer waits while the checkpointer copies it.
  void EmptyLog();

 private:
  template <class T>
  using Handle = std::unique_ptr<T, int (*)(T*)>;

  sqlite3_stmt* Prepared(Sql sql);
  void Check(int result) const;
  /// Copies everything in the log into the file and empties it.
  static void EmptyLog(sqlite3* connection, const char* name);
  /// After each commit, with the pages in the log.
  static int OnCommit(void* database, sqlite3* connection, const char* name, int pages);

  std::mutex m_Lock;
  Handle<sqlite3> m_Connection;
  std::map<const char*, Handle<sqlite3_stmt>> m_Statements;
  std::unique_ptr<Checkpointer> m_Checkpointer;
  std::vector<std::function<void()>> m_Undo;
  int64_t m_MaxLogBytes;
  int64_t m_PageSize = 0;
};

}  // namespace server
