/*
 * Runs the real server as a child process and talks to it as a player without a screen. The client
 * has one stream of messages: `Await` picks out the reply it wants and sets the others aside for
 * `Pushes`. A request with the marker id serves as a barrier, since its refusal comes after the
 * server has dealt with all that was sent before it.
 */
#include "support/local_server.h"

#include <fmt/core.h>
#include <condition_variable>
#include <csignal>

#include "engine/base/application.h"
#include "net/protocol.h"

using namespace std::chrono;

namespace {
/// An id that no message has. The server refuses it, after everything that was sent before.
constexpr int kMarker = 9999;
}  // namespace

LocalServer::LocalServer(std::filesystem::path files) : m_Files(std::move(files)) {
  if (m_Files.empty()) m_Files = Application::Get().assetsPath.parent_path() / "file-service";
  Start();
}

void LocalServer::Kill() { process->Kill(SIGKILL); }

void LocalServer::Start() {
  const std::vector<std::string> flags = {
      "--db",   TestFolder() / "server.db", "--files",     m_Files,
      "--port", std::to_string(port),       "--http-port", std::to_string(httpPort)};
  // Reading the greeting blocks until the server listens, so a client may connect as soon as this
  // returns. The ports start at 0 and are overwritten with those in the greeting, which is how a
  // second `Start` asks for the same ones again.
  const std::string greeting = process.emplace("lumenfold-server", flags).ReadLine().value_or("");
  if (std::sscanf(greeting.c_str(), "listening on 127.0.0.1 port %d http-port %d", &port, &httpPort) != 2) {
    throw std::runtime_error("the server did not start: " + greeting);
  }
}

std::vector<std::string> LocalServer::GameFlags() const {
  return {"--realtime", "--port", std::to_string(port), "--http-port", std::to_string(httpPort)};
}

std::string LocalServer::Url(const std::string& path) const {
  return fmt::format("http://127.0.0.1:{}{}", httpPort, path);
}

ServerClient::ServerClient(int port, const char* from) : socket(ConnectToLoopback(port, from)) {
  m_Heartbeat = std::jthread([this](const std::stop_token& stop) {
    std::mutex lock;
    std::unique_lock hold(lock);
    // The wait ends early when a stop is requested, so destroying the client does not take up to
    // three seconds. The thread is the last member and thus the first to be destroyed, which joins
    // it while the socket still exists.
    while (!std::condition_variable_any().wait_for(hold, stop, 3s, [&] { return stop.stop_requested(); })) {
      socket.Send(BingoNetPrt::HeartBet, nullptr);
    }
  });
}

Json ServerClient::SignUp(const std::string& name) {
  uniqueId = "secret-of-" + name;
  const Json account{
      {"UniqueId", uniqueId}, {"Name", name}, {"HeadPic", "3"}, {"Email", name + "@example.com"}, {"UserType", 1}};
  gameId = Ask(BingoNetPrt::Register, account)["GameId"].Text();
  const Json reply = Ask(BingoNetPrt::Login, {{"UniqueId", uniqueId}, {"GameId", gameId}});
  inviteCode = reply["Msgs"][0]["Invitecode"].Text();
  return reply;
}

Json ServerClient::Ask(int id, const Json& body) {
  socket.Send(id, body);
  return Await(id);
}

void ServerClient::Tell(int id, const Json& body) {
  socket.Send(id, body);
  Ask(kMarker);
}

std::vector<Json> ServerClient::Pushes(int id) {
  Ask(kMarker);
  std::vector<Json> bodies;
  for (const TextMessage& message : m_Unasked) {
    if (message.id == id) bodies.push_back(message.Body());
  }
  // Messages of other ids stay set aside for later calls.
  std::erase_if(m_Unasked, [&](const TextMessage& message) { return message.id == id; });
  return bodies;
}

// Takes the first message of this id that is still to be read from the socket. One that an earlier
// wait has set aside is not found here, only by `Pushes`.
Json ServerClient::Await(int id) {
  for (const auto deadline = steady_clock::now() + 30s; steady_clock::now() < deadline;) {
    const std::optional<TextMessage> message = socket.Take();
    if (!message) {
      std::this_thread::sleep_for(1ms);
    } else if (message->id == id) {
      return message->Body();
    } else {
      m_Unasked.push_back(*message);
    }
  }
  throw std::runtime_error(fmt::format("the server sent no message {}", id));
}
