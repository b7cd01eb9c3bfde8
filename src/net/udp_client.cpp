/*
 * Exchanges datagrams with one server. A polling thread moves arrivals from the socket into a
 * queue, pausing 100 ms between rounds, and Update takes them out and calls the listener of each
 * id. Sending uses the socket directly, under the lock that also guards the queue.
 */
#include "net/udp_client.h"

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <thread>

#include <mutex>
#include "core/util.h"
#include "engine/base/application.h"

using asio::ip::udp;

namespace {

/// Datagrams number their body kinds from 1, unlike the frames of the TCP link.
constexpr uint8_t kTextKind = 1;
constexpr std::chrono::milliseconds kPollInterval{100};

}  // namespace

struct MyUdpClient::State {
  void Collect() {
    const std::lock_guard hold(lock);
    std::string datagram(ByteBuffer::kMaxCount, '\0');
    // Reads until the socket has nothing left, which it reports as an error because it is
    // non-blocking. Datagrams from another sender, or too short for the two-byte id that Deliver
    // reads, are skipped.
    for (std::error_code error; !error;) {
      udp::endpoint sender;
      const size_t size = socket.receive_from(asio::buffer(datagram), sender, 0, error);
      if (size > 1 && sender == server) received.push_back(datagram.substr(0, size));
    }
  }

  asio::io_context io;
  udp::endpoint server;
  /// Guards the socket and the queue.
  std::mutex lock;
  udp::socket socket{io};
  std::vector<std::string> received;
  // Declared last so that it is destroyed first: its destructor stops and joins the thread while
  // the socket, the lock and the queue still exist.
  std::jthread poller;
};

MyUdpClient::MyUdpClient(const std::string& host, int port, int localPort) : m_State(std::make_unique<State>()) {
  State& state = *m_State;
  state.server = *udp::resolver(state.io).resolve(host, std::to_string(port), udp::resolver::numeric_service).begin();
  state.socket = udp::socket(state.io, udp::endpoint(state.server.protocol(), localPort));
  // Must come before the poller starts, or Collect would block in a receive while it holds the
  // lock, and Send would wait with it.
  state.socket.non_blocking(true);
  state.poller = std::jthread([&state](const std::stop_token& stop) {
    for (; !stop.stop_requested(); std::this_thread::sleep_for(kPollInterval)) state.Collect();
  });
}

MyUdpClient::~MyUdpClient() = default;

void MyUdpClient::Send(std::string_view datagram) {
  std::error_code error;
  const std::lock_guard hold(m_State->lock);
  m_State->socket.send_to(asio::buffer(datagram), m_State->server, 0, error);
  if (error) Util::LogWarning("cannot send a datagram: " + error.message());
}

void MyUdpClient::Deliver(const std::function<void(int id, ByteBuffer& buffer)>& receiver) {
  std::unique_lock hold(m_State->lock);
  std::vector<std::string> datagrams = std::exchange(m_State->received, {});
  // The receiver runs without the lock, so that a listener may call Send, which takes the same
  // one, and the poller can go on collecting.
  hold.unlock();
  for (std::string& datagram : datagrams) {
    ByteBuffer buffer(std::move(datagram));
    const int id = buffer.ReadShort();
    receiver(id, buffer);
  }
}

void UdpNetWorkManager::Init(const std::string& host, int port, int localPort) {
  m_WasReachable = Application::Get().networkReachable;
  m_Client.reset();  // The new client may want the same local port.
  m_Client = std::make_unique<MyUdpClient>(host, port, localPort);
}

void UdpNetWorkManager::SendStringMessage(int id, std::string_view text) {
  if (!m_Client || !m_WasReachable) return;
  // Written in the order in which Deliver and OnMessage read: the id, the kind byte, then the
  // text.
  ByteBuffer datagram;
  datagram.WriteShort(id);
  datagram.WriteByte(kTextKind);
  datagram.WriteString(text);
  m_Client->Send(datagram.ToBytes());
}

void UdpNetWorkManager::Update() {
  if (m_Client) m_Client->Deliver(std::bind_front(&UdpNetWorkManager::OnMessage, this));
}

void UdpNetWorkManager::OnMessage(int id, ByteBuffer& buffer) {
  const auto listener = m_Listeners.find(id);
  try {
    if (listener == m_Listeners.end() || buffer.ReadByte() != kTextKind) return;
    const std::string text = buffer.ReadString();
    Guarded(*this, [&] { listener->second(id, text); });
  } catch (const EndOfData&) {
    Util::LogWarning("dropped a datagram that was cut short");
  }
}
