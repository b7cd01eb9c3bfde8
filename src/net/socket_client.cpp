/*
 * Runs TCP connections on one thread that serves an io_context. Calls from other threads look up
 * the current connection under m_Lock and post steps to that thread, so a connection's socket and
 * buffers need no lock of their own. ConnectServer replaces the current connection; once
 * connected, the new one keeps reading and passes whole messages to the receiver. Its end reaches
 * the receiver as an event unless it was closed silently. OnRemove ends the thread for good, so no
 * connect can succeed after it.
 */
#include "net/socket_client.h"

#include <fmt/format.h>

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <thread>

#include "core/util.h"
#include "engine/base/application.h"
#include "net/protocol.h"
#include "net/wire.h"

using asio::ip::tcp;

// The thread comes last so that io and the guard exist when it starts. The guard keeps run() from
// returning while no connection has work pending.
struct SocketClient::Worker {
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> keepRunning{io.get_executor()};
  std::thread thread{[this] { io.run(); }};
};

/// One connect attempt and the connection it becomes. Apart from `connected`, it belongs to the socket's thread.
class SocketClient::Connection : public std::enable_shared_from_this<Connection> {
 public:
  explicit Connection(SocketClient& client) : m_Client(client), m_Socket(client.m_Worker->io) {}

  /// Runs a step on the socket's thread, after those posted before it.
  void Post(std::function<void(Connection&)> step) {
    asio::post(m_Client.m_Worker->io, [self = shared_from_this(), step = std::move(step)] { step(*self); });
  }

  void Start(const std::vector<tcp::endpoint>& endpoints) {
    asio::async_connect(m_Socket, endpoints, [self = shared_from_this()](std::error_code error, const tcp::endpoint&) {
      self->OnConnect(error);
    });
  }

  void Write(std::string_view frame) {
    const bool idle = m_Unsent.empty();
    m_Unsent += frame;
    // Unsent bytes mean that a wait for the socket is already pending, and its OnWrite takes the
    // new bytes along. Calling it here as well would set up a second wait.
    if (idle) OnWrite({});
  }

  void Close(bool silently) {
    // Silence sticks: a later Close(false) does not bring the events back.
    m_Silent |= silently;
    connected = false;
    std::error_code ignored;
    m_Socket.close(ignored);
  }

  void PrintBytes() const { Util::LogError(fmt::format("{:02X}", fmt::join(m_ReadBuffer, ""))); }

  std::atomic<bool> connected = false;

 private:
  void OnConnect(std::error_code error) {
    if (m_Silent) return;
    if (!error) m_Socket.set_option(tcp::no_delay(true), error);
    if (!error) m_Socket.non_blocking(true, error);
    if (error) {
      m_Client.AddNetWorkMessage(NetWorkProtocal::ConnectError);
      Util::LogWarning(error.message());
      return;
    }
    // Set before the event, so that a listener that sends at once finds the link up. The read's
    // handler runs on this same thread after this method returns, so no message gets ahead of the
    // Connect event.
    connected = true;
    Read();
    m_Client.AddNetWorkMessage(NetWorkProtocal::Connect);
  }

  void Read() {
    m_Socket.async_read_some(
        asio::buffer(m_ReadBuffer),
        [self = shared_from_this()](std::error_code error, size_t size) { self->OnRead(error, size); });
  }

  void OnRead(std::error_code error, size_t size) {
    if (m_Silent) return;
    if (error == asio::error::eof) return OnDisconnected(DisType::Disconnect, "bytesRead < 1");
    if (error) return OnDisconnected(DisType::Exception, error.message());
    try {
      OnReceive({reinterpret_cast<const char*>(m_ReadBuffer.data()), size});
      Read();
    } catch (const std::exception& failure) {
      OnDisconnected(DisType::Exception, failure.what());
    }
  }

  void OnReceive(std::string_view bytes) {
    m_Frames.Append(bytes);
    // One read can bring several frames or only part of one; m_Frames keeps an unfinished one for
    // the next read.
    for (auto payload = m_Frames.Next(); payload; payload = m_Frames.Next()) OnReceivedMessage(std::move(*payload));
  }

  void OnReceivedMessage(ByteBuffer payload) const {
    const int id = payload.ReadShort();
    // A peer must not be able to pass a message off as a change of the connection.
    if (!NetWorkProtocal::isNetProtocal(id)) m_Client.m_Receiver(id, std::move(payload));
  }

  void OnDisconnected(DisType type, const std::string& message) {
    Close(true);
    const bool failed = type == DisType::Exception;
    m_Client.AddNetWorkMessage(failed ? NetWorkProtocal::Exception : NetWorkProtocal::Disconnect);
    Util::LogWarning("Connection was closed by the server:>" + message + " Distype:>" +
                     (failed ? "Exception" : "Disconnect"));
  }

  /// Hands the system all it takes right now, so that a close straight after a send loses nothing.
  void OnWrite(std::error_code error) {
    // If 10000 bytes are waiting and the system takes 6000, the last 4000 stay for the next turn.
    // With would_block nothing is taken and all of it stays; any other error discards the lot, so
    // that the next Write starts afresh.
    if (!error) m_Unsent.erase(0, m_Socket.write_some(asio::buffer(m_Unsent), error));
    if (error && error != asio::error::would_block) {
      m_Unsent.clear();
      Util::LogError("OnWrite--->>>" + error.message());
    }
    if (m_Unsent.empty()) return;
    // This waits for room without handing over a buffer, so Write may append to m_Unsent in the
    // meantime.
    m_Socket.async_wait(tcp::socket::wait_write, std::bind_front(&Connection::OnWrite, shared_from_this()));
  }

  SocketClient& m_Client;
  tcp::socket m_Socket;
  std::array<uint8_t, MAX_READ> m_ReadBuffer{};
  FrameReader m_Frames;
  std::string m_Unsent;
  bool m_Silent = false;
};

namespace {

/// The host's addresses that are of the same family as its first one.
std::vector<tcp::endpoint> Resolve(asio::io_context& io, const std::string& host, int port) {
  // The machine's own network still works while the device it plays has none.
  if (!Application::Get().networkReachable) throw std::system_error(make_error_code(std::errc::network_unreachable));
  std::vector<tcp::endpoint> endpoints;
  for (const auto& entry : tcp::resolver(io).resolve(host, std::to_string(port), tcp::resolver::numeric_service)) {
    if (endpoints.empty() || entry.endpoint().protocol() == endpoints.front().protocol()) endpoints.push_back(entry);
  }
  return endpoints;
}

}  // namespace

SocketClient::SocketClient(Receiver receiver) : m_Receiver(std::move(receiver)), m_Worker(std::make_unique<Worker>()) {}

SocketClient::~SocketClient() { OnRemove(); }

void SocketClient::OnRegister() { Drop(true); }

void SocketClient::ConnectServer(const std::string& host, int port) {
  OnRegister();
  try {
    // Done before m_Lock is taken, because the lookup blocks and would hold up Connected and sends
    // on other threads.
    const std::vector<tcp::endpoint> endpoints = Resolve(m_Worker->io, host, port);
    if (endpoints.empty()) return Util::LogError("host invalid");
    const auto attempt = std::make_shared<Connection>(*this);
    const std::lock_guard hold(m_Lock);  // So that no close can overtake the start.
    m_Connection = attempt;
    attempt->Post([endpoints](Connection& connection) { connection.Start(endpoints); });
  } catch (const std::system_error& error) {
    AddNetWorkMessage(NetWorkProtocal::ConnectError);
    Util::LogWarning(error.what());
  }
}

bool SocketClient::Connected() const {
  const auto current = Current();
  // A connection that ended by itself stays in m_Connection until the next drop, so the pointer
  // alone does not show that the link is up.
  return current && current->connected;
}

void SocketClient::WriteMessage(std::string_view payload) {
  if (payload.size() > ByteBuffer::kMaxCount) {
    return Util::LogError(fmt::format("a message of {} bytes is too long to send", payload.size()));
  }
  const auto current = Current();
  if (!current || !current->connected) return Util::LogWarning("client.connected----->>false");
  // The step owns its frame, since the bytes behind payload may be gone by the time it runs.
  current->Post([frame = Framed(payload)](Connection& connection) { connection.Write(frame); });
}

void SocketClient::Close() { Drop(false); }

void SocketClient::OnRemove() {
  // Without this close, a pending read would keep run() going, and the join below would wait for
  // the peer to end the connection.
  OnRegister();
  m_Worker->keepRunning.reset();
  if (m_Worker->thread.joinable()) m_Worker->thread.join();
}

void SocketClient::PrintBytes() {
  if (const auto current = Current()) current->Post(&Connection::PrintBytes);
}

void SocketClient::AddNetWorkMessage(int id) const { m_Receiver(id, ByteBuffer()); }

std::shared_ptr<SocketClient::Connection> SocketClient::Current() const {
  const std::lock_guard hold(m_Lock);
  return m_Connection;
}

void SocketClient::Drop(bool silently) {
  const std::lock_guard hold(m_Lock);
  // Posted and not done here, because the socket belongs to its thread; writes posted earlier
  // still go first. The step keeps the connection alive after m_Connection lets go of it.
  if (m_Connection) m_Connection->Post([silently](Connection& connection) { connection.Close(silently); });
  m_Connection = nullptr;
}
