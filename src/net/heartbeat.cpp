/*
 * Runs a thread that sends a heartbeat and then sleeps for an interval that a stop request cuts
 * short. The loop ends when it is stopped or after it has closed a silent connection. It then
 * clears m_Looping, so that Start can run it again.
 */
#include "net/heartbeat.h"

#include <condition_variable>

#include "core/log.h"
#include "net/network_manager.h"

namespace {

void SleepUnlessStopped(std::chrono::milliseconds time, const std::stop_token& stop) {
  std::mutex lock;
  std::unique_lock hold(lock);
  std::condition_variable_any().wait_for(hold, stop, time, [] { return false; });
}

}  // namespace

void HeartBetManager::Start() {
  if (m_Looping.exchange(true)) return;
  heartBetThread = std::jthread(std::bind_front(&HeartBetManager::Loop, this));
}

void HeartBetManager::StopHeartBet() {
  if (!heartBetThread.joinable()) return;
  try {
    heartBetThread.request_stop();
    heartBetThread.join();
  } catch (const std::system_error& error) {
    LogManger::LogError(std::string("stop HeartBet is Error :---->>>>>") + error.what());
  }
}

void HeartBetManager::Loop(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    // Checked once an interval: with 3 s between checks and a limit of 5 s, a last answer at 0.1 s
    // passes at 3 s and closes the connection at 6 s.
    if (std::chrono::steady_clock::now() - lastTimeReciveTime.load() > serverInteval) {
      NetworkManager::Close();
      break;
    }
    NetworkManager::StaticSendStringMessage(BingoNetPrt::HeartBet, "");
    SleepUnlessStopped(heartBetInterval, stop);
  }
  m_Looping = false;
}
