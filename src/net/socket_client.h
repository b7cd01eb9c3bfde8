#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "net/byte_buffer.h"

/// Why a connection ended: a read failed, or the peer closed it.
enum class DisType { Exception, Disconnect };

/// One TCP connection to the game server: framed messages out, reassembled messages in. It reads and writes on a
/// thread of its own, and every operation may be called from any thread.
class SocketClient {
 public:
  /// Takes each message, positioned after its id, and each `NetWorkProtocal` event, mostly on the socket's thread.
  using Receiver = std::function<void(int id, ByteBuffer buffer)>;

  static constexpr size_t MAX_READ = 8192;

  explicit SocketClient(Receiver receiver);
  ~SocketClient();

  /// Prepares for a new connect: the current connection or attempt is closed without an event, and what it had
  /// received of a frame is forgotten.
  void OnRegister();
  /// Looks the host up, which blocks, and starts to connect. An event tells how that ends.
  void ConnectServer(const std::string& host, int port);
  void SendConnect(const std::string& host, int port) { ConnectServer(host, port); }
  bool Connected() const;

  /// Sends one payload. It is dropped, with a log line, when there is no connection or it does not fit in a frame.
  void WriteMessage(std::string_view payload);
  void SessionSend(std::string_view payload) { WriteMessage(payload); }
  void SendMessage(ByteBuffer buffer) { WriteMessage(buffer.ToBytes()); }

  /// Ends the connection, which its pending read reports as `NetWorkProtocal::Exception`.
  void Close();
  /// Ends the connection without an event, and the thread with it. Not to be called by the receiver.
  void OnRemove();

  /// A debugging aid: logs the read buffer in hexadecimal.
  void PrintBytes();

 private:
  class Connection;
  struct Worker;

  void AddNetWorkMessage(int id) const;
  std::shared_ptr<Connection> Current() const;
  void Drop(bool silently);

  Receiver m_Receiver;
  std::unique_ptr<Worker> m_Worker;
  mutable std::mutex m_Lock;
  std::shared_ptr<Connection> m_Connection;
};
