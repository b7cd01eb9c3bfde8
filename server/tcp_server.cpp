#include "server/tcp_server.h"

#include <sys/resource.h>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <thread>
#include <utility>

#include "net/wire.h"
#include "server/fair_share.h"
#include "server/limited_http_server.h"
#include "server/log.h"

namespace server {
namespace {

using asio::ip::tcp;

/// Small, so that a client that floods the server takes turns with the others.
constexpr size_t kReadSize = 2048;
constexpr size_t kMaxUnsentBytes = 1 << 20;
constexpr std::chrono::milliseconds kAcceptRetryDelay{100};
/// What a connection's rate takes to refill by one message.
constexpr auto kPauseAfterRefusal = std::chrono::duration_cast<std::chrono::microseconds>(
    std::chrono::duration<double>(1 / kMessagesPerConnection.perSecond));
/// Beside the game's connections: the web server's, its listener and the one it is turning away, the database's files
/// and the standard streams, with room to spare.
constexpr size_t kDescriptorsForOthers = kMaxHttpConnections + 64;
/// Far more than a home network needs, even with a descriptor limit to match.
constexpr size_t kMostConnections = 4096;

/// A game's connection. Until it logs in it is idle, and a newcomer may take its place; its game connects again when
/// it needs the server.
class Connection : public Session, public SharedPlace, public std::enable_shared_from_this<Connection> {
 public:
  /// Counted in `places`, if it takes one, until it is destroyed.
  Connection(GameService& service, tcp::socket socket, std::string from, FairShare& places,
             std::chrono::milliseconds idleLimit)
      : m_Service(service), m_Socket(std::move(socket)), m_Places(places), m_IdleLimit(idleLimit) {
    address = std::move(from);
  }
  ~Connection() override {
    m_Service.LogOut(*this);
    m_Places.Give(*this);
  }

  std::optional<SteadyTime> IdleSince() const override {
    return player.empty() ? std::optional(m_Accepted) : std::nullopt;
  }
  void Evict() override { Close(); }

  void Start() {
    std::error_code ignored;
    m_Socket.set_option(tcp::no_delay(true), ignored);
    RestartIdleTimer();
    Read();
  }

  void Send(int id, const std::string& text) override {
    if (m_Unsent.size() > kMaxUnsentBytes) return Close();
    m_Unsent += TextFrame(id, text);
    Write();
  }

 private:
  void Read() {
    m_Socket.async_read_some(asio::buffer(m_ReadBuffer), std::bind_front(&Connection::OnRead, shared_from_this()));
  }

  void OnRead(std::error_code error, size_t size) {
    if (error) return Close();
    m_Frames.Append({m_ReadBuffer.data(), size});
    HandleFrames();
  }

  /// Handles the frames that have come, then reads on. After a message refused for its rate, the rest wait until the
  /// rate has refilled by one, so that a flood costs the thread a message or two at a time, not a buffer full.
  void HandleFrames() {
    try {
      for (auto payload = m_Frames.Next(); payload; payload = m_Frames.Next()) {
        if (!OnPayload(*payload)) return HandleFramesLater();
      }
      Read();
    } catch (const EndOfData&) {
      Close();
    }
  }

  void HandleFramesLater() {
    m_Pause.expires_after(kPauseAfterRefusal);
    m_Pause.async_wait([self = shared_from_this()](std::error_code cancelled) {
      if (!cancelled && self->m_Socket.is_open()) self->HandleFrames();
    });
  }

  /// False when the message was refused for its rate.
  bool OnPayload(ByteBuffer& payload) {
    if (!m_Socket.is_open()) return true;
    const int id = payload.ReadShort();
    const auto kind = static_cast<BodyKind>(payload.ReadByte());
    const std::string text = payload.ReadString();
    if (kind != BodyKind::Text || !payload.AtEnd()) {
      Close();
      return true;
    }
    RestartIdleTimer();  // Only a whole frame counts, so trickling bytes keeps no connection open.
    return m_Service.Handle(*this, id, text);
  }

  void Write() {
    if (!m_Sending.empty() || m_Unsent.empty()) return;
    m_Sending = std::exchange(m_Unsent, {});
    asio::async_write(m_Socket, asio::buffer(m_Sending), [self = shared_from_this()](std::error_code error, size_t) {
      if (error) return self->Close();
      self->m_Sending.clear();
      self->Write();
    });
  }

  void RestartIdleTimer() {
    m_IdleTimer.expires_after(m_IdleLimit);
    m_IdleTimer.async_wait([self = shared_from_this()](std::error_code cancelled) {
      if (!cancelled) self->Close();
    });
  }

  /// Cancels what is pending; with the last handler the connection is destroyed.
  void Close() {
    std::error_code ignored;
    m_Socket.close(ignored);
    m_IdleTimer.cancel();
    m_Pause.cancel();
  }

  GameService& m_Service;
  tcp::socket m_Socket;
  FairShare& m_Places;
  SteadyTime m_Accepted = std::chrono::steady_clock::now();
  std::chrono::milliseconds m_IdleLimit;
  asio::steady_timer m_IdleTimer{m_Socket.get_executor()};
  asio::steady_timer m_Pause{m_Socket.get_executor()};
  std::array<char, kReadSize> m_ReadBuffer{};
  FrameReader m_Frames;
  std::string m_Sending;
  std::string m_Unsent;
};

/// Runs the connections until the server stops. A handler that throws ends only its own connection, which reads no
/// further and goes with its last handler; the others are served on.
void Serve(asio::io_context& io) {
  for (;;) {
    try {
      io.run();
      return;
    } catch (const std::exception& error) {
      LogError("connection failed: {}", error.what());
    } catch (...) {
      LogError("connection failed");
    }
  }
}

}  // namespace

struct TcpServer::Listener {
  Listener(GameService& gameService, const tcp::endpoint& endpoint, std::chrono::milliseconds limit,
           ConnectionLimits limits)
      : service(gameService),
        idleLimit(limit),
        places(limits.inAll == 0 ? ConnectionsWithinDescriptorLimit() : limits.inAll, limits.perAddress),
        acceptor(io, endpoint) {}

  void Accept() {
    acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
      if (error) return AcceptLater();
      Admit(std::move(socket));
      Accept();
    });
  }

  /// One past a limit is closed at once, which its game takes as a server that is down.
  void Admit(tcp::socket socket) {
    std::error_code error;
    const std::string address = socket.remote_endpoint(error).address().to_string();
    if (error) {
      socket.close(error);
      return;
    }
    const auto connection = std::make_shared<Connection>(service, std::move(socket), address, places, idleLimit);
    if (places.Take(address, *connection, std::chrono::steady_clock::now())) connection->Start();
  }

  /// Out of file descriptors, most likely; trying again at once would spin.
  void AcceptLater() {
    retry.expires_after(kAcceptRetryDelay);
    retry.async_wait([this](std::error_code) { Accept(); });
  }

  GameService& service;
  std::chrono::milliseconds idleLimit;
  /// Before the context, whose connections it counts until they are destroyed with it.
  FairShare places;
  asio::io_context io;
  tcp::acceptor acceptor;
  asio::steady_timer retry{io};
  std::jthread thread;
};

size_t ConnectionsWithinDescriptorLimit() {
  rlimit descriptors{};
  if (getrlimit(RLIMIT_NOFILE, &descriptors) != 0 || descriptors.rlim_cur == RLIM_INFINITY) return kMostConnections;
  const size_t limit = descriptors.rlim_cur;
  return limit > kDescriptorsForOthers + 1 ? std::min(limit - kDescriptorsForOthers, kMostConnections) : 1;
}

TcpServer::TcpServer(GameService& service, const std::string& address, int port, std::chrono::milliseconds idleLimit,
                     ConnectionLimits limits)
    : m_Listener(
          std::make_unique<Listener>(service, tcp::endpoint(asio::ip::make_address(address), port), idleLimit, limits)),
      m_Port(m_Listener->acceptor.local_endpoint().port()) {
  m_Listener->Accept();
  m_Listener->thread = std::jthread([&io = m_Listener->io] { Serve(io); });
}

TcpServer::~TcpServer() { m_Listener->io.stop(); }

}  // namespace server
