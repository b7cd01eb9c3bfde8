#pragma once

#include <httplib.h>

#include <chrono>

namespace server {

/// The library's server, with the limits that it lacks. It answers one request for each connection, so that the
/// unread body of a refused request cannot pass for the next one. Each connection has a thread of its own, so that
/// none waits for another, and is dropped when its headers are endless or it falls behind a modest pace.
class LimitedHttpServer : public httplib::Server {
 public:
  /// `patience` is how far a client may fall behind, and so also how long it may be silent.
  explicit LimitedHttpServer(std::chrono::milliseconds patience);

 private:
  bool process_and_close_socket(socket_t socket) override;

  std::chrono::milliseconds m_Patience;
};

}  // namespace server
