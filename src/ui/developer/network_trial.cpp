/*
 * Logs the outcome of a few network and clock calls. Start converts one sample time and subscribes
 * to package progress, while the connect and the downloads run only when their methods are called
 * and report later through callbacks.
 */
#include "ui/developer/network_trial.h"

#include <fmt/core.h>
#include "core/app_const.h"
#include "core/common_tools.h"
#include "core/message_bus.h"
#include "core/util.h"
#include "net/protocol.h"
#include "net/socket_client.h"
#include "resources/download_manager.h"

REGISTER_COMPONENT(ValueCreater);

void ValueCreater::Start() {
  constexpr int64_t kSampleServerTime = 1'500'000'000'000'000'000;
  Util::Log(CommonTools::ServerDateTime(kSampleServerTime).ToLocalTime().Format("%F %T"));
  MessageManger::instance().AddEvent(ProjectMessage::DownLoadPackageUpdateMessage, Bind(&ValueCreater::OnProgress));
}

void ValueCreater::TestConnect(const std::string& host, int port) {
  // The member keeps the socket after this call returns, and another call replaces it. The
  // callback captures nothing of this component, and logs every id other than Connect as not
  // connected.
  m_Socket = std::make_shared<SocketClient>(
      [](int id, ByteBuffer) { Util::Log(id == NetWorkProtocal::Connect ? "connected" : "not connected"); });
  m_Socket->ConnectServer(host, port);
}

void ValueCreater::TestDownload(const std::string& baseUrl, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // The address is joined as it stands, so `baseUrl` has to end with its separator. Each
    // callback holds its own copy of the name, because it reports after the loop has ended.
    DownloadManager::instance().AddTask(
        baseUrl + name, AppConst::DownloadDir() + "download/" + name,
        [name](const std::optional<std::string>& error) { Util::Log(name + ": " + error.value_or("downloaded")); });
  }
}

void ValueCreater::OnProgress(const PackageProgress& progress) {
  Util::Log(fmt::format("package {}: {}%", progress.packageId, progress.percent));
}
