#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "server/game_service.h"

namespace server {

/// Carries frames between the games and the service, all connections on one thread of its own, from its creation to
/// its destruction. It never waits for a client; one that sends nothing, or reads nothing, is dropped.
class TcpServer {
 public:
  /// Five of the game's heartbeats.
  static constexpr std::chrono::seconds kDefaultIdleLimit{15};

  /// Port 0 is any free one. Throws when it cannot listen.
  TcpServer(GameService& service, const std::string& address, int port,
            std::chrono::milliseconds idleLimit = kDefaultIdleLimit);
  ~TcpServer();

  int Port() const { return m_Port; }

 private:
  struct Listener;
  std::unique_ptr<Listener> m_Listener;
  int m_Port = 0;
};

}  // namespace server
