#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "core/singleton.h"

/// Sends the heartbeat from a thread of its own and closes a connection whose server has stopped answering it.
/// It goes by the machine's clock, not the game's: the server is no faster when the game runs on virtual time.
class HeartBetManager : public SingleSysObj<HeartBetManager> {
 public:
  /// Main thread. Does nothing while the loop runs.
  void Start();
  /// Main thread. No heartbeat is sent after it returns.
  void StopHeartBet();
  void ResetLastReciveTime() { lastTimeReciveTime = std::chrono::steady_clock::now(); }

  /// The time between heartbeats, and the silence that ends the connection. Set them only while the loop is stopped.
  std::chrono::milliseconds heartBetInterval = std::chrono::seconds(3);
  std::chrono::milliseconds serverInteval = std::chrono::seconds(5);

 private:
  void Init() override { ResetLastReciveTime(); }
  void Loop(const std::stop_token& stop);

  std::jthread heartBetThread;
  std::atomic<bool> m_Looping = false;
  std::atomic<std::chrono::steady_clock::time_point> lastTimeReciveTime;
};
