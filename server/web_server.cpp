#include "server/web_server.h"

#include <fmt/core.h>

#include <fstream>

#include "server/limited_http_server.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using httplib::Request;
using httplib::Response;

enum Status : int { BadRequest = 400, NotFound = 404, TooLarge = 413, BadRange = 416, ServerError = 500 };

/// A file that each player may keep on the server.
struct UploadKind {
  std::string_view uploadCommand;
  std::string_view downloadCommand;
  std::string_view name;
  const char* contentType;
  size_t maxBytes;
};
constexpr UploadKind kHeadPicture{"uppic", "getpic", "head picture", "image/jpeg", 4 << 20};
constexpr UploadKind kPuzzles{"upplazz", "getplazz", "puzzles", "application/octet-stream", 256 << 10};
constexpr size_t kMultipartOverhead = 4096;

const UploadKind* KindAskedFor(const Request& request, std::string_view UploadKind::*command) {
  for (const UploadKind* kind : {&kHeadPicture, &kPuzzles}) {
    if (kind->*command == request.get_header_value("cmd")) return kind;
  }
  return nullptr;
}

/// Refuses what the game never sends and the library does not bound: it limits only a body of declared length.
httplib::Server::HandlerResponse Screen(const Request& request, Response& response) {
  const bool plainUpload = request.method == "POST" && request.has_header("Content-Length") &&
                           !request.has_header("Transfer-Encoding") && !request.has_header("Content-Encoding");
  if (request.ranges.size() > 1) {
    response.status = BadRange;
  } else if (request.method != "GET" && request.method != "HEAD" && !plainUpload) {
    response.status = BadRequest;
  } else {
    return httplib::Server::HandlerResponse::Unhandled;
  }
  return httplib::Server::HandlerResponse::Handled;
}

/// The file at a request's path, unless it lies outside the folder, by ".." or by a link.
std::optional<fs::path> FileInside(const fs::path& folder, const std::string& path) {
  if (folder.empty() || path.find('\0') != std::string::npos) return std::nullopt;
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error) return std::nullopt;
  const fs::path file = fs::canonical(root / fs::path(path).relative_path(), error);
  if (error || std::ranges::mismatch(root, file).in1 != root.end() || !fs::is_regular_file(file)) return std::nullopt;
  return file;
}

const char* ContentTypeOf(const fs::path& file) {
  if (file.extension() == ".html") return "text/html; charset=utf-8";
  return file.extension() == ".txt" ? "text/plain; charset=utf-8" : "application/octet-stream";
}

}  // namespace

WebServer::WebServer(Database& database, WebSettings settings, const std::string& address, int port)
    : m_Db(database),
      m_Settings(std::move(settings)),
      m_Http(std::make_unique<LimitedHttpServer>(m_Settings.patience)) {
  m_Http->set_payload_max_length(kHeadPicture.maxBytes + kMultipartOverhead);
  // The library's own choice would let a second server share the port.
  m_Http->set_socket_options([](socket_t socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });
  m_Http->set_pre_routing_handler(Screen);
  m_Http->set_exception_handler([](const Request&, Response& response, auto&&) { response.status = ServerError; });
  m_Http->Post("/", [this](const Request& request, Response& response) { Upload(request, response); });
  m_Http->Get("/", [this](const Request& request, Response& response) { Download(request, response); });
  m_Http->Get("/offer-wall\\.txt", [this](const Request&, Response& response) {
    response.set_content(std::to_string(m_Settings.offerWallSkipPercent), "text/plain");
  });
  m_Http->Get("/.{1,512}", [this](const Request& request, Response& response) { ServeFile(request, response); });

  m_Port = port == 0 ? m_Http->bind_to_any_port(address) : m_Http->bind_to_port(address, port) ? port : -1;
  if (m_Port < 0) throw std::runtime_error(fmt::format("cannot listen for HTTP on {}:{}", address, port));
  m_Thread = std::jthread([this] { m_Http->listen_after_bind(); });
  while (!m_Http->is_running()) std::this_thread::yield();  // A stop before this would be lost.
}

WebServer::~WebServer() { m_Http->stop(); }

void WebServer::Download(const Request& request, Response& response) {
  if (request.get_header_value("cmd") == "ckvr") return response.set_content(m_Settings.appVersion, "text/plain");
  const UploadKind* kind = KindAskedFor(request, &UploadKind::downloadCommand);
  std::optional<Row> stored;
  if (kind) {
    const std::string player = request.get_header_value("gameid");
    m_Db.Transaction([&] {
      stored = m_Db.First("SELECT bytes FROM uploads WHERE player = ? AND kind = ?", {player, kind->name});
    });
  }
  if (stored) return response.set_content(stored->Text(0), kind->contentType);
  response.status = kind ? NotFound : BadRequest;
}

void WebServer::Upload(const Request& request, Response& response) {
  const UploadKind* kind = KindAskedFor(request, &UploadKind::uploadCommand);
  const std::string bytes = request.get_file_value("file").content;
  if (!kind || bytes.empty()) {
    response.status = BadRequest;
  } else if (bytes.size() > kind->maxBytes) {
    response.status = TooLarge;
  } else {
    m_Db.Transaction([&] {
      if (!m_Db.Run("INSERT OR REPLACE INTO uploads SELECT id, ?, ? FROM players WHERE id = ?",
                    {kind->name, Blob{bytes}, request.get_header_value("gameid")})) {
        response.status = NotFound;
      }
    });
  }
}

/// The library cuts a requested byte range out of the body.
void WebServer::ServeFile(const Request& request, Response& response) const {
  const std::optional<fs::path> file = FileInside(m_Settings.files, request.path);
  std::ifstream stream(file.value_or(""), std::ios::binary);
  if (file && stream) return response.set_content((std::ostringstream() << stream.rdbuf()).str(), ContentTypeOf(*file));
  response.status = NotFound;
}

}  // namespace server
