/*
 * Carries messages between the game and the socket, whose thread puts received messages and
 * connection events into one queue. Update takes them out on the main thread: connection events
 * become bus events and start or stop the heartbeat, and other messages go to the listeners of
 * their id. Sending goes straight to the socket, which is created on first use. When the heartbeat
 * closes a silent connection, that too comes back through the queue, as an Exception event.
 */
#include "net/network_manager.h"

#include <fmt/core.h>
#include <ranges>
#include "core/app_const.h"
#include "core/locked_queue.h"
#include "core/log.h"
#include "core/message_bus.h"
#include "core/util.h"
#include "engine/base/shutdown.h"
#include "net/heartbeat.h"
#include "net/socket_client.h"
#include "net/wire.h"

namespace {

// One queue for both kinds keeps their order: a message received before a disconnect is delivered
// before that event.
LockedQueue<std::pair<int, ByteBuffer>> messages;

// The heartbeat goes first because its loop still sends through the socket. Both steps may run
// twice, at OnDestroy and at shutdown, since each joins its thread only while that is joinable.
void StopThreads(SocketClient& socket) {
  HeartBetManager::instance().StopHeartBet();
  socket.OnRemove();
}

SocketClient& Socket() {
  // Never destroyed: destruction steps that run while the program exits may still try to send.
  static SocketClient* const socket = [] {
    Shutdown::Add([] { StopThreads(Socket()); });
    return new SocketClient(NetworkManager::AddMessage);
  }();
  return *socket;
}

/// Returns false, with an error line, for a text that does not fit in a frame.
bool SendText(int id, const std::string& text) {
  if (text.size() > kMaxMessageText) {
    LogManger::LogError(fmt::format("message {} is too long to send: {} bytes", id, text.size()));
    return false;
  }
  NetworkManager::SendMessage(TextPayload(id, text));
  return true;
}

void Announce(MessageId<> event, std::string_view warning) {
  MessageManger::SendMessage(event);
  Util::LogWarning(fmt::format("{}{} port:{}", warning, AppConst::ServerIp, AppConst::ServerPort));
}

void DeliverConnectionEvent(int id) {
  HeartBetManager& heartbeat = HeartBetManager::instance();
  switch (id) {
    case NetWorkProtocal::Connect:
      Announce(ProjectMessage::OnNetWorkConnect, "networkMessage ---->>> conect server sucess ip:");
      // The last answer may date from the previous connection; without the reset, the new loop
      // could close this one at its first check.
      heartbeat.ResetLastReciveTime();
      heartbeat.Start();
      break;
    case NetWorkProtocal::ConnectError:
      Announce(ProjectMessage::OnNetWorkConnectError, "networkMessage ---->>> conect server error ip:");
      break;
    case NetWorkProtocal::Disconnect:
      Announce(ProjectMessage::OnNetWorkDisConnect, "networkMessage ---->>> disconect server ip:");
      heartbeat.StopHeartBet();
      break;
    case NetWorkProtocal::Exception:
      Announce(ProjectMessage::OnNetWorkDisConnect, "networkMessage ---->>> receive exception ip:");
      heartbeat.StopHeartBet();
      break;
  }
}

/// The place of the quote that ends the JSON string whose content starts at `from`.
size_t EndOfJsonString(const std::string& text, size_t from) {
  while (from < text.size() && text[from] != '"') from += text[from] == '\\' ? 2 : 1;
  // A backslash at the very end steps past the text: with size 3, `from` goes from 2 to 4 and is
  // brought back to 3.
  return std::min(from, text.size());
}

}  // namespace

std::string MaskSecrets(std::string text) {
  // The keys include their quotes, so the first one does not match inside "GustUniqueId".
  for (const std::string_view key : {R"("UniqueId")", R"("GustUniqueId")", R"("Uniqueid")"}) {
    // In {"UniqueId":"ab"} the key is found at 1 and the value's opening quote at 12, so
    // characters 13 and 14 become ***.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      const size_t quote = text.find_first_not_of(": \t\r\n", at + key.size());
      if (quote == std::string::npos || text[quote] != '"') continue;
      text.replace(quote + 1, EndOfJsonString(text, quote + 1) - (quote + 1), "***");
    }
  }
  return text;
}

void NetworkManager::AddStringEvent(int id, Listener action, const Ref<Living>& objReference) {
  Add(stringEvents, id, std::move(action), objReference);
}

void NetworkManager::AddBinaryEvent(int id, Listener action, const Ref<Living>& objReference) {
  Add(binaryEvents, id, std::move(action), objReference);
}

void NetworkManager::RemoveStringEvent(int id, const std::optional<Listener>& action) {
  Remove(stringEvents, id, action);
}

void NetworkManager::RemoveBinaryEvent(int id, const std::optional<Listener>& action) {
  Remove(binaryEvents, id, action);
}

void NetworkManager::SendStringMessage(int id, const std::string& text) {
  if (!CheckConnectAndReconnect() || !SendText(id, text)) return;
  Util::LogWarning(fmt::format("network Send StringMessage id:{} ----->>> {}", id, MaskSecrets(text)));
}

void NetworkManager::StaticSendStringMessage(int id, const std::string& text) {
  if (!sconnected() || !SendText(id, text) || id == BingoNetPrt::HeartBet) return;
  LogManger::LogWaring(fmt::format("have Thread Send StringMessage id:{} ----->>> {}", id, MaskSecrets(text)));
}

void NetworkManager::SendMessage(ByteBuffer payload) { Socket().SendMessage(std::move(payload)); }

void NetworkManager::SendConnect() { Socket().SendConnect(AppConst::ServerIp, AppConst::ServerPort); }

bool NetworkManager::CheckConnectAndReconnect() {
  if (connected()) return true;
  if (Util::NetAvailable()) SendConnect();
  // False even when a connect was started, because its outcome arrives later as an event.
  return false;
}

bool NetworkManager::sconnected() { return Socket().Connected(); }

void NetworkManager::Close() { Socket().Close(); }

void NetworkManager::AddMessage(int id, ByteBuffer buffer) {
  // Handled at once on the calling thread and not queued, so that a slow frame or a long queue
  // does not pass for a silent server.
  if (id == BingoNetPrt::HeartBet) return HeartBetManager::instance().ResetLastReciveTime();
  messages.Push({id, std::move(buffer)});
}

void NetworkManager::Awake() { HeartBetManager::instance(); }

void NetworkManager::Update() {
  messages.Drain(deliverPerfarme, [this](std::pair<int, ByteBuffer>& message) {
    auto& [id, buffer] = message;
    // Connection events carry an empty buffer, so they are sorted out here before DeliverMessage
    // tries to read a body.
    NetWorkProtocal::isNetProtocal(id) ? DeliverConnectionEvent(id) : DeliverMessage(id, buffer);
  });
}

void NetworkManager::OnDestroy() {
  Util::Log("~NetworkManager was destroy");
  StopThreads(Socket());
}

void NetworkManager::DeliverMessage(int id, ByteBuffer& buffer) {
  try {
    // A body starts with one byte for its kind; a kind other than the two below is dropped without
    // a log line.
    const auto kind = static_cast<BodyKind>(buffer.ReadByte());
    if (kind == BodyKind::Bytes) {
      Call(binaryEvents, id, buffer.ReadBytes());
    } else if (kind == BodyKind::Text) {
      const std::string text = buffer.ReadString();
      Util::LogWarning(fmt::format("network  recive StringMessage {} <<<<<------ {}", id, MaskSecrets(text)));
      Call(stringEvents, id, text);
    }
  } catch (const EndOfData&) {
    Util::LogWarning(fmt::format("dropped message {}, whose body is cut short", id));
  }
}

void NetworkManager::Add(Listeners& listeners, int id, Listener action, const Ref<Living>& owner) {
  std::erase_if(listeners[id], [](const auto& item) { return item->IsGone(); });
  // The item holds the owner's Life and not the owner, so it can still tell when the owner is
  // gone. Without an owner, the listener stays until it is removed.
  listeners[id].push_back(std::make_shared<EventItem>(std::move(action), owner ? owner->life() : nullptr));
}

void NetworkManager::Remove(Listeners& listeners, int id, const std::optional<Listener>& action) {
  std::erase_if(listeners[id], [&](const auto& item) { return !action || item->action == *action; });
}

void NetworkManager::Call(Listeners& listeners, int id, const std::string& body) {
  if (!listeners.contains(id)) return;
  const auto registered = listeners[id];  // A listener may add or remove listeners.
  for (const auto& item : registered | std::views::reverse) {
    // With A, B and C registered, C runs first. If C removes A, B still runs and A is skipped; a
    // listener that C adds waits for the next message.
    if (item->IsGone() || std::ranges::count(listeners[id], item) == 0) continue;
    Util::Attempt(fmt::format("Networkmanager Execute Message {} Error ----->>> ", id),
                  [&] { item->action(id, body); });
  }
}
