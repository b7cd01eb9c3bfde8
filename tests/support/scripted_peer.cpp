#include "support/scripted_peer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/app_const.h"
#include "net/network_manager.h"
#include "support/engine_test.h"

namespace {

/// An id that no message of the game has.
constexpr int kMarker = 9999;

void Await(const char* what, const std::function<bool()>& condition) {
  if (!StepUntil(condition)) throw std::runtime_error(std::string("the scripted peer waited in vain for ") + what);
}

}  // namespace

ScriptedPeer::ScriptedPeer() {
  std::tie(m_Listener, port) = BindToLoopback();
  listen(m_Listener, SOMAXCONN);
}

ScriptedPeer::~ScriptedPeer() { close(m_Listener); }

void ScriptedPeer::ConnectGame() {
  AppConst::ServerIp = "127.0.0.1";
  AppConst::ServerPort = port;
  NetworkManager::instance().SendConnect();
  Accept();
}

void ScriptedPeer::Accept() {
  connection = nullptr;
  Await("a connect", [&] {
    // A send while the game is still connecting replaces its attempt with a new one.
    if (auto newer = TryAccept()) connection = std::move(newer);
    return connection && !connection->closed && NetworkManager::sconnected();
  });
  Settle();
}

std::unique_ptr<FrameSocket> ScriptedPeer::TryAccept() const {
  pollfd waiting{m_Listener, POLLIN, 0};
  if (poll(&waiting, 1, 0) != 1) return nullptr;
  return std::make_unique<FrameSocket>(accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC), answersHeartbeats);
}

void ScriptedPeer::Hangup() {
  connection = nullptr;
  Await("the game to notice the hangup", [] { return !NetworkManager::sconnected(); });
}

TextMessage ScriptedPeer::Next() {
  std::optional<TextMessage> message;
  Await("a message", [&] { return message || (message = connection->Take()); });
  return *message;
}

Json ScriptedPeer::Expect(int id) {
  TextMessage message = Next();
  while (message.id != id) message = Next();
  return message.Body();
}

void ScriptedPeer::Settle() const {
  const auto arrived = std::make_shared<bool>(false);
  NetworkManager::instance().AddStringEvent(kMarker, [arrived](int, const std::string&) { *arrived = true; });
  Send(kMarker, nullptr);
  Await("its messages to be delivered", [&] { return *arrived; });
  NetworkManager::instance().RemoveStringEvent(kMarker);
  // For what the game leaves to the next frame, and for the bus events that they caused.
  StepFrames(2);
}
