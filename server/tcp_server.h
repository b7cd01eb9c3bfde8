#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "server/game_service.h"

namespace server {

/// How many connections the server holds at once. Each takes a descriptor, of which the process has a limited number
/// that it shares with the web server and the database; one that cannot be accepted would wait, and so would every
/// game behind it.
struct ConnectionLimits {
  static constexpr size_t kDefaultPerAddress = kGameConnectionsPerAddress;

  /// All connections together; 0 for what the descriptor limit leaves.
  size_t inAll = 0;
  size_t perAddress = kDefaultPerAddress;
};

/// The most connections that the process's descriptor limit leaves room for, beside the web server's and the files'.
size_t ConnectionsWithinDescriptorLimit();

/// Carries frames between the games and the service, all connections on one thread of its own, from its creation to
/// its destruction. It never waits for a client; one that sends nothing, or reads nothing, is dropped. A connection
/// past the limits is closed as soon as it is accepted, unless its address is below its share of them and a
/// connection that has not logged in can give it its place.
class TcpServer {
 public:
  /// Five of the game's heartbeats.
  static constexpr std::chrono::seconds kDefaultIdleLimit{15};

  /// Port 0 is any free one. Throws when it cannot listen.
  TcpServer(GameService& service, const std::string& address, int port,
            std::chrono::milliseconds idleLimit = kDefaultIdleLimit, ConnectionLimits limits = {});
  ~TcpServer();

  int Port() const { return m_Port; }

 private:
  struct Listener;
  std::unique_ptr<Listener> m_Listener;
  int m_Port = 0;
};

}  // namespace server
