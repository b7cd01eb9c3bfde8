#pragma once

#include <filesystem>
#include <vector>

#include "support/child_process.h"
#include "support/frame_socket.h"

/// The real `lumenfold-server`, in a process of its own, on free ports and with its database in the test's folder.
///
///     LocalServer server;
///     Boot(server.GameFlags());               // The game under test,
///     ServerClient bob(server.port);          // and another player without a screen.
///     bob.SignUp("Bob");
class LocalServer {
 public:
  /// Its file service serves `files`: by default, what the build made for it.
  explicit LocalServer(std::filesystem::path files = {});

  /// Pulls the plug.
  void Kill();
  /// Starts it again, on the same ports and database.
  void Start();

  /// The flags that point a game at it.
  std::vector<std::string> GameFlags() const;
  std::string Url(const std::string& path = "/") const;

  int port = 0;
  int httpPort = 0;
  std::optional<ChildProcess> process;

 private:
  std::filesystem::path m_Files;
};

/// A player who speaks the protocol directly. Its waits block without running frames, and throw when they take too
/// long.
class ServerClient {
 public:
  /// `from` is the loopback address that it connects from.
  explicit ServerClient(int port, const char* from = "127.0.0.1");

  /// Registers under a unique id made from the name, or finds that account again, and logs in. Returns the login reply.
  Json SignUp(const std::string& name);
  /// Sends a request and waits for the message of the same id.
  Json Ask(int id, const Json& body = {});
  int CodeOf(int id, const Json& body = {}) { return Ask(id, body)["Code"].AsInt(); }
  /// Sends a request that has no reply, and waits until the server has handled it.
  void Tell(int id, const Json& body = {});
  /// The bodies of the unasked messages of this id that the server has sent since the last call.
  std::vector<Json> Pushes(int id);
  Json Await(int id);

  FrameSocket socket;
  std::string gameId;
  std::string uniqueId;
  std::string inviteCode;

 private:
  std::vector<TextMessage> m_Unasked;
  /// Keeps the server from dropping it during a long journey.
  std::jthread m_Heartbeat;
};
