#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace server {

/// Copies what the log holds into the database file, on a thread of its own, so that the syncs this takes never hold
/// up the thread that answers the games. A commit is durable once it is in the log, so this only keeps the log short.
class Checkpointer {
 public:
  /// Opens a connection of its own to the file. Throws `std::runtime_error` when it cannot.
  explicit Checkpointer(const std::string& file);

  /// Starts the next checkpoint now rather than at its time. Never blocks.
  void Wake();

 private:
  void Run(const std::stop_token& stop);

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_Connection;
  std::mutex m_Lock;
  std::condition_variable_any m_Wakening;
  bool m_Woken = false;
  std::jthread m_Thread;
};

}  // namespace server
