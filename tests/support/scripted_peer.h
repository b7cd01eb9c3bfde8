#pragma once

#include "net/protocol.h"
#include "support/frame_socket.h"

/// Plays the game server on a free loopback port, one step of the test at a time. Its waits run the game's frames,
/// and throw when they take too long.
///
///     ScriptedPeer peer;
///     peer.ConnectGame();  // Or: Boot({"--port", std::to_string(peer.port)}); peer.Accept();
///     const Json login = peer.Expect(BingoNetPrt::Login);
///     peer.Send(BingoNetPrt::Login, {{"Code", 2}});
class ScriptedPeer {
 public:
  ScriptedPeer();
  ~ScriptedPeer();

  /// Points the game's link here and connects it.
  void ConnectGame();
  /// Waits for a connect that the game has started, or will, and until the game knows that it is connected.
  void Accept();
  /// A connection that waits to be accepted, or null. It does not become the current one.
  std::unique_ptr<FrameSocket> TryAccept() const;
  /// Closes the current connection and waits until the game has noticed.
  void Hangup();

  /// The next message, whichever it is.
  TextMessage Next();
  /// The body of the next message with this id; those before it are dropped.
  Json Expect(int id);
  void Send(int id, const Json& body) const { connection->Send(id, body); }
  /// Waits until the game has handled everything sent so far.
  void Settle() const;

  int port = 0;
  /// For the connections accepted from now on.
  bool answersHeartbeats = true;
  std::unique_ptr<FrameSocket> connection;

 private:
  int m_Listener = -1;
};
