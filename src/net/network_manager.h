#pragma once

#include <map>
#include <string>
#include <vector>

#include <optional>
#include "core/singleton.h"
#include "net/byte_buffer.h"
#include "net/protocol.h"

/// The link to the game server. It sends messages, and hands up to ten received ones a frame to the listeners of
/// their id, the last registered first. Changes of the connection become bus events.
///
///     NetworkManager::instance().AddStringEvent(BingoNetPrt::GetRankList, Bind(&Board::OnRankList));
///     NetworkManager::instance().SendStringMessage(BingoNetPrt::GetRankList, Json{{"RankType", 1}}.Dump());
///
/// Static operations may be called from any thread, the others only from the main one.
class NetworkManager : public SingleObject<NetworkManager> {
 public:
  /// Takes the message id and the body. One made by `Bind` goes away with its component.
  using Listener = Action<int, const std::string&>;

  /// With an owner, the listener is dropped once that is gone.
  void AddStringEvent(int id, Listener action, const Ref<Living>& objReference = nullptr);
  void AddBinaryEvent(int id, Listener action, const Ref<Living>& objReference = nullptr);
  /// Removes every equal listener; without an action, all listeners of the id.
  void RemoveStringEvent(int id, const std::optional<Listener>& action = std::nullopt);
  void RemoveBinaryEvent(int id, const std::optional<Listener>& action = std::nullopt);

  /// While the link is down the message is lost, and a connect is started instead.
  void SendStringMessage(int id, const std::string& text = "");
  /// Sends only when connected, and never starts a connect.
  static void StaticSendStringMessage(int id, const std::string& text);
  static void SendMessage(ByteBuffer payload);

  /// Starts to connect to the server of `AppConst`.
  void SendConnect();
  /// Whether the link is up. If not, and the device has a network, a connect is started.
  bool CheckConnectAndReconnect();
  bool connected() const { return sconnected(); }
  static bool sconnected();
  static void Close();

  /// Takes a received message, positioned after its id, or a `NetWorkProtocal` event.
  static void AddMessage(int id, ByteBuffer buffer);

 private:
  static constexpr int deliverPerfarme = 10;

  struct EventItem {
    bool IsGone() const { return !action || (reference && !reference->alive); }

    Listener action;
    std::shared_ptr<Life> reference;
  };
  using Listeners = std::map<int, std::vector<std::shared_ptr<EventItem>>>;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void DeliverMessage(int id, ByteBuffer& buffer);

  static void Add(Listeners& listeners, int id, Listener action, const Ref<Living>& owner);
  static void Remove(Listeners& listeners, int id, const std::optional<Listener>& action);
  static void Call(Listeners& listeners, int id, const std::string& body);

  Listeners stringEvents;
  Listeners binaryEvents;
};

/// A message's text with the login secrets in it hidden, fit for the log.
std::string MaskSecrets(std::string text);
