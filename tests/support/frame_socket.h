#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "core/json.h"
#include "core/locked_queue.h"

struct TextMessage {
  Json Body() const { return Json::Parse(text); }

  int id = 0;
  std::string text;
};

/// A TCP socket bound to a free port of 127.0.0.1, and that port.
std::pair<int, int> BindToLoopback();
/// A TCP socket connected to a port of 127.0.0.1, from `from`: another address of loopback stands for another
/// machine.
int ConnectToLoopback(int port, const char* from = "127.0.0.1");
/// Sends an HTTP request from that address of loopback and returns the status of the response, 0 for none.
int StatusFrom(const char* from, int port, std::string_view request);

/// Either end of a connection that carries the game's frames. It owns the socket, and reads on a thread of its own.
class FrameSocket {
 public:
  /// With `answersHeartbeats`, heartbeats are answered and counted instead of being queued.
  explicit FrameSocket(int socket, bool answersHeartbeats = false);
  ~FrameSocket();

  void Send(int id, const Json& body) const;
  void SendBytes(std::string_view bytes) const;
  std::optional<TextMessage> Take() { return m_Received.Pop(); }

  /// The other end has closed the connection.
  std::atomic<bool> closed = false;
  std::atomic<int> heartbeats = 0;

 private:
  void ReadUntilClosed(bool answersHeartbeats);

  int m_Socket;
  LockedQueue<TextMessage> m_Received;
  std::thread m_Reader;
};
