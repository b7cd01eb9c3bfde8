#include "server/checkpointer.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace server {
namespace {
constexpr std::chrono::seconds kInterval{1};
}  // namespace

Checkpointer::Checkpointer(const std::string& file) : m_Connection(nullptr, sqlite3_close) {
  sqlite3* connection = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
  m_Connection.reset(connection);
  // A connection learns that the file keeps a log only once it reads it; until then a checkpoint does nothing.
  if (opened != SQLITE_OK || sqlite3_exec(connection, "PRAGMA journal_mode", nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw std::runtime_error("database: cannot open a second connection to " + file);
  }
  m_Thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

void Checkpointer::Run(const std::stop_token& stop) {
  std::mutex lock;
  std::condition_variable_any wake;
  std::unique_lock hold(lock);
  while (!wake.wait_for(hold, stop, kInterval, [&stop] { return stop.stop_requested(); })) {
    // A passive checkpoint waits for nobody: what a writer holds is copied on a later round.
    const int result =
        sqlite3_wal_checkpoint_v2(m_Connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (result != SQLITE_OK && result != SQLITE_BUSY && result != SQLITE_LOCKED) {
      fmt::print(stderr, "database: checkpoint failed: {}\n", sqlite3_errmsg(m_Connection.get()));
    }
  }
}

}  // namespace server
