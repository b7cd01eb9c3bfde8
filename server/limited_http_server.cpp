#include "server/limited_http_server.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <poll.h>

#include <atomic>
#include <optional>
#include <utility>

#include "server/log.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

/// The slowest pace of a body is 100 kB a second, and of anything else 10 kB a second.
constexpr std::chrono::nanoseconds kTimePerBodyByte{10'000};
constexpr std::chrono::nanoseconds kTimePerByte{100'000};
constexpr size_t kMaxHeadBytes = 16 << 10;

/// Set on a connection's thread: the byte ranges that its request asks for, which are taken from the library so
/// that only `SetContent` cuts them.
thread_local httplib::Ranges t_Ranges;

/// The bytes from `first` up to `end` of a content of `size` bytes.
struct Slice {
  size_t first = 0;
  size_t end = 0;
};

/// What the ranges ask for of a content of `size` bytes, cut at its end: all of it when they ask for nothing, and
/// nothing when none of it is asked for.
std::optional<Slice> SliceAskedFor(const httplib::Ranges& ranges, size_t size) {
  if (ranges.empty()) return Slice{0, size};
  if (ranges.size() > 1 || size == 0) return std::nullopt;
  const auto [first, last] = ranges.front();
  if (first < 0) {  // The last `last` bytes, or all of them when there are fewer.
    if (last <= 0) return std::nullopt;
    return Slice{size - std::min(static_cast<size_t>(last), size), size};
  }
  if (static_cast<size_t>(first) >= size || (last >= 0 && last < first)) return std::nullopt;
  return Slice{static_cast<size_t>(first), last < 0 ? size : std::min(static_cast<size_t>(last) + 1, size)};
}

/// Runs each connection's first step where the library accepts it, so that the server sees its address before it
/// takes a place. The server then gives the connection a thread of its own.
class OnTheAcceptingThread : public httplib::TaskQueue {
 public:
  explicit OnTheAcceptingThread(std::function<void()> onShutdown) : m_OnShutdown(std::move(onShutdown)) {}

 private:
  void enqueue(std::function<void()> work) override { work(); }
  void shutdown() override { m_OnShutdown(); }

  std::function<void()> m_OnShutdown;
};

/// A response with no body that closes the connection. A client whose socket cannot take these few bytes now learns
/// only that it was closed.
void Answer(socket_t socket, std::string_view status) {
  const std::string response = fmt::format("HTTP/1.1 {}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", status);
  [[maybe_unused]] const ssize_t sent = send(socket, response.data(), response.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

void TurnAway(socket_t socket) {
  Answer(socket, "503 Service Unavailable");
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
}

void CloseSocket(socket_t socket) {
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
}

/// Empty when the client has already gone.
std::string AddressOf(socket_t socket) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return "";
  const void* bytes = address.ss_family == AF_INET6
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(&address)->sin_addr);
  char text[INET6_ADDRSTRLEN] = "";
  return inet_ntop(address.ss_family, bytes, text, sizeof text) ? text : "";
}

/// A client's socket, which fails past a deadline. Its owner closes it. Every byte that passes moves the deadline on a
/// little, and the head has a deadline of its own. The bytes of a body are charged as they come; past what its address
/// may send, the body is answered 429 and the stream fails.
class PacedStream : public httplib::Stream {
 public:
  PacedStream(socket_t socket, const std::string& address, const HttpLimits& limits,
              std::function<bool(size_t)> chargeBody)
      : m_Socket(socket),
        m_Address(address),
        m_Patience(limits.patience),
        m_HeadDeadline(Clock::now() + limits.headTime),
        m_ChargeBody(std::move(chargeBody)) {}
  /// From here on the library's own limit on the body holds.
  void EndOfHead() {
    m_MayRead = SIZE_MAX;
    m_InHead = false;
  }

  bool is_readable() const override { return m_MayRead > 0 && !m_Refused && Await(POLLIN); }
  bool is_writable() const override { return !m_Refused && Await(POLLOUT); }

  ssize_t read(char* bytes, size_t size) override {
    const ssize_t count = is_readable() ? recv(m_Socket, bytes, std::min(size, m_MayRead), MSG_DONTWAIT) : -1;
    if (count <= 0) return count;
    if (m_InHead) {
      m_MayRead -= count;
      Credit(count, kTimePerByte);
    } else if (m_ChargeBody(count)) {
      Credit(count, kTimePerBodyByte);
    } else {
      Answer(m_Socket, "429 Too Many Requests");
      m_Refused = true;
      return -1;
    }
    return count;
  }

  ssize_t write(const char* bytes, size_t size) override {
    const ssize_t count = is_writable() ? send(m_Socket, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL) : -1;
    if (count > 0) Credit(count, kTimePerByte);
    return count;
  }

  /// The request's `remote_addr`, the address that its limits are counted for. No handler asks for a port.
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = m_Address;
    port = 0;
  }
  void get_local_ip_and_port(std::string&, int&) const override {}
  socket_t socket() const override { return m_Socket; }

 private:
  bool Await(short event) const {
    const Clock::time_point deadline = m_InHead ? std::min(m_Deadline, m_HeadDeadline) : m_Deadline;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd wanted{m_Socket, event};
    return left > 0 && TEMP_FAILURE_RETRY(poll(&wanted, 1, static_cast<int>(left))) > 0;
  }

  void Credit(ssize_t count, std::chrono::nanoseconds perByte) {
    m_Deadline = std::min(m_Deadline + count * perByte, Clock::now() + m_Patience);
  }

  socket_t m_Socket;
  const std::string& m_Address;
  Clock::duration m_Patience;
  Clock::time_point m_Deadline = Clock::now() + m_Patience;
  Clock::time_point m_HeadDeadline;
  std::function<bool(size_t)> m_ChargeBody;
  size_t m_MayRead = kMaxHeadBytes;
  bool m_InHead = true;
  bool m_Refused = false;
};

}  // namespace

/// A web connection from its acceptance to its end, and the place of its body. It is idle until the head of its
/// request has come, and its body is idle while none of it comes. A newcomer that takes its place answers it 503 and
/// ends it, which its own thread sees as a client that has gone.
struct LimitedHttpServer::Client : SharedPlace {
  struct Body : SharedPlace {
    explicit Body(Client& owner) : client(owner) {}
    std::optional<SteadyTime> IdleSince() const override { return lastByte; }
    void Evict() override { client.Evict(); }

    Client& client;
    /// Under the server's lock.
    SteadyTime lastByte{};
    bool held = false;
  };

  Client(socket_t from, std::string at) : socket(from), address(std::move(at)) {}

  std::optional<SteadyTime> IdleSince() const override { return headRead ? std::nullopt : std::optional(accepted); }
  void Evict() override {
    Answer(socket, "503 Service Unavailable");
    ::shutdown(socket, SHUT_RDWR);
  }

  const socket_t socket;
  const std::string address;
  const SteadyTime accepted = Clock::now();
  std::atomic<bool> headRead = false;
  Body body{*this};
};

thread_local LimitedHttpServer::Client* LimitedHttpServer::t_Client = nullptr;

LimitedHttpServer::LimitedHttpServer(HttpLimits limits)
    : m_Limits(limits), m_Connections(limits.maxConnections, kMaxHttpConnectionsPerAddress) {
  new_task_queue = [this] { return new OnTheAcceptingThread([this] { JoinAll(); }); };
}

bool LimitedHttpServer::ReserveBody() {
  if (!t_Client) return false;
  Client::Body& body = t_Client->body;
  const std::lock_guard hold(m_Lock);
  if (body.held) return true;
  body.lastByte = Clock::now();
  return body.held = m_Bodies.Take(t_Client->address, body, body.lastByte);
}

size_t LimitedHttpServer::BodiesHeld() {
  const std::lock_guard hold(m_Lock);
  return m_Bodies.Taken();
}

void LimitedHttpServer::SetContent(httplib::Response& response, size_t size, const char* type,
                                   httplib::ContentProvider provider) const {
  const std::optional<Slice> slice = SliceAskedFor(t_Ranges, size);
  if (!slice) {
    response.status = 416;
    response.set_header("Content-Range", fmt::format("bytes */{}", size));
    return;
  }
  if (!t_Ranges.empty()) {
    response.status = 206;
    response.set_header("Content-Range", fmt::format("bytes {}-{}/{}", slice->first, slice->end - 1, size));
  }
  if (slice->end == slice->first) return response.set_content("", type);
  // The library asks for the bytes of the slice, counted from its start.
  response.set_content_provider(
      slice->end - slice->first, type,
      [slice = *slice, provider = std::move(provider)](size_t offset, size_t length, httplib::DataSink& sink) {
        const size_t at = slice.first + offset;
        return at < slice.end && provider(at, std::min(length, slice.end - at), sink);
      });
}

bool LimitedHttpServer::process_and_close_socket(socket_t socket) {
  const std::string address = AddressOf(socket);
  const auto client = std::make_shared<Client>(socket, address);
  const std::lock_guard hold(m_Lock);
  m_Threads.remove_if(
      [](auto& thread) { return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  if (address.empty() || !m_Connections.Take(address, *client, client->accepted)) {
    TurnAway(socket);
    return false;
  }
  try {
    m_Threads.push_back(std::async(std::launch::async, [this, client] { Serve(*client); }));
    return true;
  } catch (const std::exception& error) {  // Out of threads, under a limit of the system's.
    LogError("http: no thread for a connection: {}", error.what());
    m_Connections.Give(*client);
    TurnAway(socket);
    return false;
  }
}

void LimitedHttpServer::Serve(Client& client) {
  t_Client = &client;
  try {
    PacedStream stream(client.socket, client.address, m_Limits,
                       [&](size_t bytes) { return ChargeBody(client, bytes); });
    bool closedByClient = false;
    process_request(stream, true, closedByClient, [&](httplib::Request& request) {
      stream.EndOfHead();
      client.headRead = true;
      t_Ranges = std::exchange(request.ranges, {});
    });
  } catch (const std::exception& error) {  // The library's, out of memory most likely.
    LogError("http: connection failed: {}", error.what());
  }
  t_Ranges.clear();
  {
    // Before the socket closes, so that no newcomer ends another connection that is given its number.
    const std::lock_guard hold(m_Lock);
    m_Bodies.Give(client.body);
    m_Connections.Give(client);
  }
  CloseSocket(client.socket);
  t_Client = nullptr;
}

bool LimitedHttpServer::ChargeBody(Client& client, size_t bytes) {
  const std::lock_guard hold(m_Lock);
  client.body.lastByte = Clock::now();
  return m_BodyBytes.Take(client.address, 0, client.body.lastByte, static_cast<double>(bytes));
}

void LimitedHttpServer::JoinAll() {
  std::list<std::future<void>> threads;
  {
    const std::lock_guard hold(m_Lock);
    threads.swap(m_Threads);
  }
  threads.clear();  // Each waits for its connection to end.
}

}  // namespace server
