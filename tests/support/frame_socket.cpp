/*
 * Opens TCP sockets on loopback and carries the game's frames over them. The reader thread of a
 * FrameSocket cuts the received bytes into frames and queues their texts for Take, while
 * heartbeats can be answered right from that thread. StatusFrom uses no frames: it sends raw bytes
 * and reads just the start of an HTTP response.
 */
#include "support/frame_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/protocol.h"
#include "net/wire.h"

namespace {

int Checked(int result) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), "loopback socket");
  return result;
}

int NewSocket() { return Checked(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)); }

sockaddr_in Loopback(int port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}}; }

}  // namespace

std::pair<int, int> BindToLoopback() {
  const int bound = NewSocket();
  // Port 0 lets the system choose a free one, which `getsockname` then reads back.
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  Checked(bind(bound, reinterpret_cast<sockaddr*>(&address), size));
  Checked(getsockname(bound, reinterpret_cast<sockaddr*>(&address), &size));
  // The socket is bound but does not listen yet, and the caller has to close it.
  return {bound, ntohs(address.sin_port)};
}

int ConnectToLoopback(int port, const char* from) {
  const int connected = NewSocket();
  sockaddr_in source = Loopback(0);
  // `from` has to be a numeric IPv4 address, as names are not looked up.
  if (inet_pton(AF_INET, from, &source.sin_addr) != 1) throw std::invalid_argument(from);
  const int on = 1;  // The port is chosen on connecting, so that many connections may share one.
  Checked(setsockopt(connected, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on));
  Checked(bind(connected, reinterpret_cast<const sockaddr*>(&source), sizeof source));
  const sockaddr_in address = Loopback(port);
  Checked(connect(connected, reinterpret_cast<const sockaddr*>(&address), sizeof address));
  return connected;
}

FrameSocket::FrameSocket(int socket, bool answersHeartbeats) : m_Socket(socket) {
  const int on = 1;
  // Small frames go out at once instead of waiting to be joined with later ones.
  Checked(setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on));
  m_Reader = std::thread(&FrameSocket::ReadUntilClosed, this, answersHeartbeats);
}

FrameSocket::~FrameSocket() {
  // The shutdown ends the reader's `recv`. The descriptor is closed only after the join, or its
  // number could be reused while the thread still reads from it.
  shutdown(m_Socket, SHUT_RDWR);
  m_Reader.join();
  close(m_Socket);
}

// A null body is sent as empty text, not as the word "null".
void FrameSocket::Send(int id, const Json& body) const { SendBytes(TextFrame(id, body.IsNull() ? "" : body.Dump())); }

int StatusFrom(const char* from, int port, std::string_view request) {
  const int connection = ConnectToLoopback(port, from);
  const timeval patience{.tv_sec = 10};  // Only against a hang.
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  for (std::string_view left = request; !left.empty();) {
    const ssize_t sent = send(connection, left.data(), left.size(), MSG_NOSIGNAL);
    if (sent <= 0) break;
    left.remove_prefix(sent);
  }
  // "HTTP/1.1 200" is 12 characters, with the status from the ninth on, counted from 0.
  // MSG_WAITALL gathers them even if they arrive in pieces; a timeout or an error leaves the text
  // empty, which gives 0.
  std::string response(12, '\0');
  response.resize(std::max<ssize_t>(0, recv(connection, response.data(), response.size(), MSG_WAITALL)));
  close(connection);
  return response.starts_with("HTTP/1.1 ") && response.size() == 12 ? std::stoi(response.substr(9)) : 0;
}

void FrameSocket::SendBytes(std::string_view bytes) const { send(m_Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

void FrameSocket::ReadUntilClosed(bool answersHeartbeats) {
  FrameReader frames;
  char bytes[4096];
  for (ssize_t size = 0; (size = recv(m_Socket, bytes, sizeof bytes, 0)) > 0;) {
    frames.Append({bytes, static_cast<size_t>(size)});
    // One `recv` may bring several frames or part of one, so all complete frames are taken before
    // reading on.
    while (std::optional<ByteBuffer> payload = frames.Next()) {
      const int id = payload->ReadShort();
      // Steps over the byte between the id and the text.
      payload->ReadByte();
      if (id == BingoNetPrt::HeartBet && answersHeartbeats) {
        ++heartbeats;
        Send(id, nullptr);
      } else {
        m_Received.Push({id, payload->ReadString()});
      }
    }
  }
  // Set after the last push, so whoever sees it finds all messages already queued.
  closed = true;
}
