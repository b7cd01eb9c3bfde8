#pragma once

#include <httplib.h>

#include <thread>

/// An HTTP server on a free loopback port. Give it its routes, then `Start` it.
class TestWebServer : public httplib::Server {
 public:
  ~TestWebServer() override {
    stop();
    if (m_Thread.joinable()) m_Thread.join();
  }

  void Start() {
    port = bind_to_any_port("127.0.0.1");
    m_Thread = std::thread([this] { listen_after_bind(); });
    while (!is_running()) std::this_thread::yield();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  int port = 0;

 private:
  std::thread m_Thread;
};
