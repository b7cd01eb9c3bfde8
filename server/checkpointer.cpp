#include "server/checkpointer.h"

#include <sqlite3.h>

#include <stdexcept>

#include "server/log.h"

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

void Checkpointer::Wake() {
  if (!m_Lock.try_lock()) return;  // Held only for moments: the next commit wakes it again.
  m_Woken = true;
  m_Lock.unlock();
  m_Wakening.notify_one();
}

void Checkpointer::Run(const std::stop_token& stop) {
  std::unique_lock hold(m_Lock);
  while (!stop.stop_requested()) {
    m_Wakening.wait_for(hold, stop, kInterval, [this] { return m_Woken; });
    m_Woken = false;
    if (stop.stop_requested()) return;
    hold.unlock();
    // A passive checkpoint waits for nobody: what a writer holds is copied on a later round.
    const int result =
        sqlite3_wal_checkpoint_v2(m_Connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (result != SQLITE_OK && result != SQLITE_BUSY && result != SQLITE_LOCKED) {
      LogError("database: checkpoint failed: {}", sqlite3_errmsg(m_Connection.get()));
    }
    hold.lock();
  }
}

}  // namespace server
