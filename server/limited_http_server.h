#pragma once

#include <httplib.h>

#include <chrono>
#include <future>
#include <list>
#include <map>
#include <mutex>

#include "server/fair_share.h"
#include "server/rate.h"

namespace server {

/// A game opens a few web connections at once: pictures, an upload, a level download. A home network of players stays
/// far below this, and each connection is a thread with its buffers.
inline constexpr size_t kMaxHttpConnections = 64;
/// A game's few connections, with the pictures of a board of players that it may ask for at once. The others stay for
/// the other machines.
inline constexpr size_t kMaxHttpConnectionsPerAddress = 16;
/// A body is an upload, when a player picks a photo or finishes a puzzle. Each is held whole, up to 4 MiB, while it is
/// parsed and stored.
inline constexpr int kMaxBodiesAtOnce = 4;
/// A game uploads its photo and its puzzles, at most, at once.
inline constexpr int kMaxBodiesPerAddress = 2;
/// A body that sends nothing for this long is far behind the slowest pace of a home network, and may give its place
/// to a newcomer.
inline constexpr std::chrono::seconds kBodyStall{1};
/// The bytes of the bodies from one address: the photos of a few players who start at once, then one photo every 16 s.
inline constexpr RateLimit kBodyBytesPerAddress{16 << 20, 256 << 10};

struct HttpLimits {
  /// How far a client may fall behind, and so also how long it may be silent. A body must come at 100 kB a second,
  /// which a home network passes with ease; anything else at 10 kB a second.
  std::chrono::milliseconds patience = std::chrono::seconds(5);
  /// The head of a request comes in a packet or two. One that has not come by then never will.
  std::chrono::milliseconds headTime = std::chrono::seconds(2);
  size_t maxConnections = kMaxHttpConnections;
};

/// The library's server, with the limits that it lacks. It answers one request for each connection, so that the
/// unread body of a refused request cannot pass for the next one. Each connection has a thread of its own, so that
/// none waits for another, and is dropped when its head is slow or endless or it falls behind a modest pace. Each
/// address has a share of the connections and of the bodies; once all are taken, one from an address below its share
/// takes the place of a connection whose head has not come, or of a body that has stalled, from the address that
/// holds most, which is answered 503; when no body has stalled, of a body of an address that holds more than its share.
/// A connection that finds no place for its address, or no thread for it, is answered 503 at once; a body past its
/// address's rate is cut off with 429.
class LimitedHttpServer : public httplib::Server {
 public:
  explicit LimitedHttpServer(HttpLimits limits);

  /// Takes a place for the body of the request being handled, which is kept until its connection ends. False when all
  /// of its address's, or all, are taken. Only for a request that has not yet been read beyond its headers.
  bool ReserveBody();

  /// Answers the request being handled with `size` bytes from `provider`, whole or in the one byte range that it asks
  /// for. A range that runs past the end is cut there; one that starts past it, or more than one, is answered 416. The
  /// library cuts the range that it is given without a look at the size, so every handler sends its content through
  /// here. `provider` is only asked for bytes below `size`.
  void SetContent(httplib::Response& response, size_t size, const char* type, httplib::ContentProvider provider) const;

  /// How many bodies hold a place now.
  size_t BodiesHeld();

 private:
  struct Client;
  /// The connection that this thread serves.
  static thread_local Client* t_Client;

  /// On the thread that accepts: gives the connection a thread of its own, or turns it away.
  bool process_and_close_socket(socket_t socket) override;
  void Serve(Client& client);
  /// Whether the client's address may send these bytes of a body now. Takes them if so.
  bool ChargeBody(Client& client, size_t bytes);
  void JoinAll();

  HttpLimits m_Limits;
  std::mutex m_Lock;
  // Under the lock.
  FairShare m_Connections;
  FairShare m_Bodies{kMaxBodiesAtOnce, kMaxBodiesPerAddress, kBodyStall, BusyPlaces::GivenBeyondShare};
  KeyedRates<1> m_BodyBytes{{kBodyBytesPerAddress}};
  std::list<std::future<void>> m_Threads;
};

}  // namespace server
