#pragma once

#include "engine/scene/schema.h"

struct PackageProgress;
class SocketClient;

/// Tries the clock conversion, a connect and the downloader, and logs how they go. No screen of the game carries it.
class ValueCreater : public Component {
 public:
  void TestConnect(const std::string& host, int port);
  /// Downloads the named files of a test server into "download/" in the download folder.
  void TestDownload(const std::string& baseUrl, const std::vector<std::string>& names);

 private:
  void Start() override;
  void OnProgress(const PackageProgress& progress);

  std::shared_ptr<SocketClient> m_Socket;
};
