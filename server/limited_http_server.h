#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>

namespace server {

/// A game opens a few web connections at once: pictures, an upload, a level download. A home network of players stays
/// far below this, and each connection is a thread with its buffers.
inline constexpr size_t kMaxHttpConnections = 64;
/// A body is an upload, when a player picks a photo or finishes a puzzle. Each is held whole, up to 4 MiB, while it is
/// parsed and stored.
inline constexpr int kMaxBodiesAtOnce = 4;

/// The library's server, with the limits that it lacks. It answers one request for each connection, so that the
/// unread body of a refused request cannot pass for the next one. Each connection has a thread of its own, so that
/// none waits for another, and is dropped when its headers are endless or it falls behind a modest pace. One that
/// finds all places taken, or no thread for it, is answered 503 at once.
class LimitedHttpServer : public httplib::Server {
 public:
  /// `patience` is how far a client may fall behind, and so also how long it may be silent.
  explicit LimitedHttpServer(std::chrono::milliseconds patience, size_t maxConnections = kMaxHttpConnections);

  /// Takes a place for the body of the request being handled, which is kept until its connection ends. False when all
  /// are taken. Only for a request that has not yet been read beyond its headers.
  bool ReserveBody();

 private:
  bool process_and_close_socket(socket_t socket) override;

  std::chrono::milliseconds m_Patience;
  std::atomic<int> m_Bodies = 0;
};

}  // namespace server
