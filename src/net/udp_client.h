#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "net/byte_buffer.h"

/// A datagram socket on a local port that sends to one server. A thread of its own collects what arrives.
class MyUdpClient {
 public:
  /// Throws `std::system_error` when the host is unknown or the port is taken. Local port 0 is any free one.
  MyUdpClient(const std::string& host, int port, int localPort);
  ~MyUdpClient();

  void Send(std::string_view datagram);
  /// Hands over the datagrams that have arrived, each positioned after its id.
  void Deliver(const std::function<void(int id, ByteBuffer& buffer)>& receiver);

 private:
  struct State;
  std::unique_ptr<State> m_State;
};

/// Text messages over datagrams, with one listener for each message id. The game itself speaks only TCP.
class UdpNetWorkManager : public Component {
 public:
  using Listener = Action<int, const std::string&>;

  void Init(const std::string& host, int port, int localPort = 0);
  /// A second listener for an id is ignored.
  void AddStringEvent(int id, Listener listener) { m_Listeners.try_emplace(id, std::move(listener)); }
  void RemoveStringEvent(int id) { m_Listeners.erase(id); }
  /// Sends nothing unless the network was reachable at `Init`.
  void SendStringMessage(int id, std::string_view text);

  int heartBeatTime = 30;
  int checkNetworkRate = 60;

 private:
  void Update() override;
  void OnDestroy() override { m_Client.reset(); }
  void OnMessage(int id, ByteBuffer& buffer);

  std::unique_ptr<MyUdpClient> m_Client;
  bool m_WasReachable = false;
  std::map<int, Listener> m_Listeners;
};
