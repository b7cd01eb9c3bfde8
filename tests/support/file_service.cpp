/*
 * Serves files from memory over HTTP, one response per connection, with faults that the test can
 * switch. A listener thread accepts connections and gives each a thread of its own, which reads
 * and writes with blocking calls. Files, faults and the request log are shared with the test under
 * `lock`; a connection copies what it needs and sends without holding it.
 */
#include "support/file_service.h"

#include <fmt/core.h>

#include <asio.hpp>
#include <condition_variable>
#include <regex>
#include <thread>

#include "core/app_const.h"
#include "engine/base/application.h"
#include "engine/base/files.h"

using asio::ip::tcp;

/// It speaks HTTP by hand, because a real server cannot be made to get it wrong in just these ways.
struct FileService::State {
  void Accept() {
    acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
      if (error) return;
      // The thread's function owns the socket, so the connection closes once `Serve` is done. That
      // is how a cut file ends early.
      connections.emplace_back([this, socket = std::move(socket)]() mutable { Serve(socket); });
      Accept();
    });
  }

  void Serve(tcp::socket& socket) {
    std::error_code error;
    std::string request;
    asio::read_until(socket, asio::dynamic_buffer(request), "\r\n\r\n", error);
    std::smatch path, range;
    if (!std::regex_search(request, path, pathPattern)) return;
    const bool ranged = std::regex_search(request, range, rangePattern);
    const auto send = [&](std::string_view bytes) { asio::write(socket, asio::buffer(bytes), error); };

    std::unique_lock hold(lock);
    // Logged before the lookup, so names that get a 404 are in the list too.
    requests.push_back(path.str(1) + (ranged ? "@" + range.str(1) : ""));
    if (!files.contains(path[1])) return send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    const std::string file = files.at(path[1]);
    const Faults now = faults;
    hold.unlock();

    // A range from byte 0 is answered like no range, with a 200. For 1000 bytes from 300, the
    // answer is 206 with "bytes 300-999/1000" and a length of 700.
    size_t from = ranged && !now.ignoreRange ? std::stoul(range[1]) : 0;
    if (from > 0 && from >= file.size()) return send("HTTP/1.1 416 Bad Range\r\nContent-Length: 0\r\n\r\n");
    send(from == 0 ? "HTTP/1.1 200 OK\r\n"
                   : fmt::format("HTTP/1.1 206 Partial\r\nContent-Range: bytes {}-{}/{}\r\n", from, file.size() - 1,
                                 file.size()));
    if (!now.omitLength) send(fmt::format("Content-Length: {}\r\n", file.size() - from));
    send("Connection: close\r\n\r\n");
    // Positions count from the start of the file, not of the range. From 300 with a hold at 500,
    // bytes 300 to 499 go out before the wait. A hold before the range's start is passed over.
    if (now.holdAt >= std::ssize(file.substr(0, from)) && now.holdAt < std::ssize(file)) {
      send(file.substr(from, now.holdAt - from));
      from = now.holdAt;
      hold.lock();
      // Only a different `holdAt` ends the wait; the other faults stay as they were copied above.
      changed.wait(hold, [&] { return faults.holdAt != now.holdAt; });
      hold.unlock();
    }
    // The headers have already promised the full length. From 300 with a cut at 500, just 200
    // bytes follow.
    send(file.substr(from, now.cutAt < 0 ? file.npos : now.cutAt - from));
  }

  const std::regex pathPattern{"GET /" + AppConst::ResWebPath() + "([^? ]*)"};
  const std::regex rangePattern{"Range: bytes=(\\d+)-"};
  asio::io_context context;
  tcp::acceptor acceptor{context, {asio::ip::address_v4::loopback(), 0}};
  std::mutex lock;
  std::condition_variable changed;
  std::map<std::string, std::string> files;
  Faults faults;
  std::vector<std::string> requests;
  // The threads are declared last so that they are joined first, while all that they use still
  // exists. The listener goes before the connections, so none is added while they are being
  // joined.
  std::vector<std::jthread> connections;
  std::jthread listener;
};

FileService::FileService() : m_State(std::make_unique<State>()) {
  AppConst::ServerIp = "127.0.0.1";
  AppConst::FileServerPort = m_State->acceptor.local_endpoint().port();
  // Has to come before `run`, which returns at once when it has no work.
  m_State->Accept();
  m_State->listener = std::jthread([state = m_State.get()] { state->context.run(); });
}

FileService::~FileService() {
  // Releases held connections, whose threads could otherwise never be joined.
  SetFaults({});
  m_State->context.stop();
}

void FileService::Put(const std::string& name, std::string bytes) {
  const std::lock_guard hold(m_State->lock);
  m_State->files[name] = std::move(bytes);
}

void FileService::PutBuiltFiles() {
  const auto folder = Application::Get().assetsPath.parent_path() / "file-service" / AppConst::ResWebPath();
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    Put(entry.path().filename(), Files::Read(entry));
}

void FileService::SetFaults(Faults faults) {
  const std::lock_guard hold(m_State->lock);
  m_State->faults = faults;
  m_State->changed.notify_all();
}

std::vector<std::string> FileService::TakeRequests() {
  const std::lock_guard hold(m_State->lock);
  return std::exchange(m_State->requests, {});
}
