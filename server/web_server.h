#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/database.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

struct WebSettings {
  /// The folder of the file service; empty for none.
  std::filesystem::path files;
  /// The newest version of the game.
  std::string appVersion = "1.0.0";
  /// The share of installs that skip the offer wall.
  int offerWallSkipPercent = 0;
  /// How long a client may be silent, or lag, before it is dropped.
  std::chrono::milliseconds patience = std::chrono::seconds(5);
};

/// The web commands, chosen by the header "cmd", and the file service. It serves from its creation to its destruction.
class WebServer {
 public:
  /// Port 0 is any free one. Throws when it cannot listen.
  WebServer(Database& database, WebSettings settings, const std::string& address, int port);
  ~WebServer();

  int Port() const { return m_Port; }

 private:
  void Download(const httplib::Request& request, httplib::Response& response);
  void Upload(const httplib::Request& request, httplib::Response& response);
  void ServeFile(const httplib::Request& request, httplib::Response& response) const;

  Database& m_Db;
  WebSettings m_Settings;
  std::unique_ptr<httplib::Server> m_Http;
  int m_Port = 0;
  std::jthread m_Thread;
};

}  // namespace server
