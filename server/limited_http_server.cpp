#include "server/limited_http_server.h"

#include <poll.h>

#include <future>
#include <list>
#include <utility>

#include "server/log.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

/// The slowest pace is 10 kB a second.
constexpr std::chrono::microseconds kTimePerByte{100};
constexpr size_t kMaxHeadBytes = 16 << 10;

/// Set on the thread that accepts, while it turns a connection away.
thread_local bool t_TurningAway = false;
/// Set on a connection's thread while its request holds a place for a body.
thread_local bool t_HoldsBody = false;

class ThreadPerConnection : public httplib::TaskQueue {
 public:
  explicit ThreadPerConnection(size_t maxConnections) : m_MaxConnections(maxConnections) {}

 private:
  void enqueue(std::function<void()> work) override {
    m_Running.remove_if([](auto& task) { return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    if (m_Running.size() < m_MaxConnections) {
      try {
        m_Running.push_back(std::async(std::launch::async, work));
        return;
      } catch (const std::exception& error) {  // Out of threads, under a limit of the system's.
        LogError("http: no thread for a connection: {}", error.what());
      }
    }
    // The work only serves the connection and closes it; here it does neither, at once, on this thread.
    t_TurningAway = true;
    work();
    t_TurningAway = false;
  }
  void shutdown() override { m_Running.clear(); }

  size_t m_MaxConnections;
  std::list<std::future<void>> m_Running;
};

void TurnAway(socket_t socket) {
  static constexpr std::string_view kBusy =
      "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  // A client whose socket cannot take these few bytes now learns only that it was closed.
  [[maybe_unused]] const ssize_t sent = send(socket, kBusy.data(), kBusy.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
}

/// A client's socket, which fails past a deadline. Every byte that passes moves the deadline on a little.
class PacedStream : public httplib::Stream {
 public:
  PacedStream(socket_t socket, Clock::duration patience) : m_Socket(socket), m_Patience(patience) {}
  ~PacedStream() override {
    ::shutdown(m_Socket, SHUT_RDWR);
    ::close(m_Socket);
  }

  /// From here on the library's own limit on the body holds.
  void EndOfHead() { m_MayRead = SIZE_MAX; }

  bool is_readable() const override { return m_MayRead > 0 && Await(POLLIN); }
  bool is_writable() const override { return Await(POLLOUT); }

  ssize_t read(char* bytes, size_t size) override {
    const ssize_t count = is_readable() ? Credit(recv(m_Socket, bytes, std::min(size, m_MayRead), MSG_DONTWAIT)) : -1;
    if (count > 0) m_MayRead -= count;
    return count;
  }

  ssize_t write(const char* bytes, size_t size) override {
    return is_writable() ? Credit(send(m_Socket, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL)) : -1;
  }

  // No handler asks for the addresses.
  void get_remote_ip_and_port(std::string&, int&) const override {}
  void get_local_ip_and_port(std::string&, int&) const override {}
  socket_t socket() const override { return m_Socket; }

 private:
  bool Await(short event) const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_Deadline - Clock::now()).count();
    pollfd wanted{m_Socket, event};
    return left > 0 && TEMP_FAILURE_RETRY(poll(&wanted, 1, static_cast<int>(left))) > 0;
  }

  ssize_t Credit(ssize_t count) {
    if (count > 0) m_Deadline = std::min(m_Deadline + count * kTimePerByte, Clock::now() + m_Patience);
    return count;
  }

  socket_t m_Socket;
  Clock::duration m_Patience;
  Clock::time_point m_Deadline = Clock::now() + m_Patience;
  size_t m_MayRead = kMaxHeadBytes;
};

}  // namespace

LimitedHttpServer::LimitedHttpServer(std::chrono::milliseconds patience, size_t maxConnections) : m_Patience(patience) {
  new_task_queue = [maxConnections] { return new ThreadPerConnection(maxConnections); };
}

bool LimitedHttpServer::ReserveBody() {
  if (t_HoldsBody) return true;
  if (++m_Bodies > kMaxBodiesAtOnce) {
    --m_Bodies;
    return false;
  }
  return t_HoldsBody = true;
}

bool LimitedHttpServer::process_and_close_socket(socket_t socket) {
  if (t_TurningAway) {
    TurnAway(socket);
    return false;
  }
  bool served = false;
  try {
    PacedStream stream(socket, m_Patience);
    bool closedByClient = false;
    served = process_request(stream, true, closedByClient, [&](httplib::Request&) { stream.EndOfHead(); });
  } catch (const std::exception& error) {  // The library's, out of memory most likely; the stream has closed.
    LogError("http: connection failed: {}", error.what());
  }
  if (std::exchange(t_HoldsBody, false)) --m_Bodies;
  return served;
}

}  // namespace server
