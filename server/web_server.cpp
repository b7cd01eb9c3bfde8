#include "server/web_server.h"

#include <fmt/core.h>

#include <fstream>

#include "server/limited_http_server.h"
#include "server/log.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using httplib::Request;
using httplib::Response;

enum Status : int {
  BadRequest = 400,
  NotFound = 404,
  TooLarge = 413,
  TooMany = 429,
  ServerError = 500,
  Busy = 503,
  NoRoom = 507
};

/// What a download sends in one write, so that a slow client holds no more than this beyond what it asked for.
constexpr size_t kPieceBytes = 64 << 10;
/// How often the uploads of newcomers who never came back are looked for.
constexpr std::chrono::hours kExpiryInterval{1};

}  // namespace

/// A file that each player may keep on the server.
struct UploadKind {
  std::string_view uploadCommand;
  std::string_view downloadCommand;
  std::string_view name;
  const char* contentType;
  size_t maxBytes;
  /// Its rate among the web server's.
  size_t rate;
};

namespace {

constexpr UploadKind kHeadPicture{"uppic", "getpic", "head picture", "image/jpeg", 4 << 20, 0};
constexpr UploadKind kPuzzles{"upplazz", "getplazz", "puzzles", "application/octet-stream", 256 << 10, 1};
constexpr size_t kMultipartOverhead = 4096;

const UploadKind* KindAskedFor(const Request& request, std::string_view UploadKind::*command) {
  for (const UploadKind* kind : {&kHeadPicture, &kPuzzles}) {
    if (kind->*command == request.get_header_value("cmd")) return kind;
  }
  return nullptr;
}

/// Reads the file a piece at a time, from wherever the library has got to.
httplib::ContentProvider FilePieces(std::shared_ptr<std::ifstream> stream) {
  return [stream = std::move(stream)](size_t offset, size_t length, httplib::DataSink& sink) {
    std::array<char, kPieceBytes> piece;
    stream->seekg(static_cast<std::streamoff>(offset));
    stream->read(piece.data(), static_cast<std::streamsize>(std::min(length, piece.size())));
    // A file cut short while it is served ends the response rather than padding it.
    return stream->gcount() > 0 && sink.write(piece.data(), static_cast<size_t>(stream->gcount()));
  };
}

/// Sends the bytes a piece at a time, from wherever the library has got to.
httplib::ContentProvider Pieces(std::shared_ptr<const std::string> bytes) {
  return [bytes = std::move(bytes)](size_t offset, size_t length, httplib::DataSink& sink) {
    return offset < bytes->size() &&
           sink.write(bytes->data() + offset, std::min({length, kPieceBytes, bytes->size() - offset}));
  };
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
      m_Http(std::make_unique<LimitedHttpServer>(HttpLimits{m_Settings.patience, m_Settings.headTime})) {
  m_Http->set_payload_max_length(kHeadPicture.maxBytes + kMultipartOverhead);
  // The library's own choice would let a second server share the port.
  m_Http->set_socket_options([](socket_t socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });
  m_Http->set_pre_routing_handler([this](const Request& request, Response& response) {
    return Screen(request, response) ? httplib::Server::HandlerResponse::Handled
                                     : httplib::Server::HandlerResponse::Unhandled;
  });
  m_Http->set_exception_handler([](const Request&, Response& response, auto&&) { response.status = ServerError; });
  m_Http->Post("/", [this](const Request& request, Response& response) { Upload(request, response); });
  m_Http->Get("/", [this](const Request& request, Response& response) { Download(request, response); });
  m_Http->Get("/offer-wall\\.txt", [this](const Request&, Response& response) {
    Send(response, std::make_shared<const std::string>(std::to_string(m_Settings.offerWallSkipPercent)), "text/plain");
  });
  m_Http->Get("/.{1,512}", [this](const Request& request, Response& response) { ServeFile(request, response); });

  m_Port = port == 0 ? m_Http->bind_to_any_port(address) : m_Http->bind_to_port(address, port) ? port : -1;
  if (m_Port < 0) throw std::runtime_error(fmt::format("cannot listen for HTTP on {}:{}", address, port));
  m_Thread = std::jthread([this] {
    try {
      m_Http->listen_after_bind();
    } catch (const std::exception& error) {  // The game then plays without the web commands, as it does offline.
      LogError("http: stopped: {}", error.what());
    }
  });
  while (!m_Http->is_running()) std::this_thread::yield();  // A stop before this would be lost.
}

WebServer::~WebServer() { m_Http->stop(); }

size_t WebServer::UploadsUnderway() { return m_Http->BodiesHeld(); }

void WebServer::Download(const Request& request, Response& response) {
  if (request.get_header_value("cmd") == "ckvr") {
    return Send(response, std::make_shared<const std::string>(m_Settings.appVersion), "text/plain");
  }
  const UploadKind* kind = KindAskedFor(request, &UploadKind::downloadCommand);
  Shared stored;
  if (kind) m_Db.Transaction([&] { stored = Stored(*kind, request.get_header_value("gameid")); });
  if (stored) return Send(response, stored, kind->contentType);
  response.status = kind ? NotFound : BadRequest;
}

void WebServer::Send(Response& response, Shared bytes, const char* type) const {
  const size_t size = bytes->size();
  m_Http->SetContent(response, size, type, Pieces(std::move(bytes)));
}

WebServer::Shared WebServer::Stored(const UploadKind& kind, const std::string& player) {
  std::weak_ptr<const std::string>& shared = m_Shared[{player, kind.name}];
  Shared bytes = shared.lock();
  if (!bytes) {
    const std::optional<Row> row =
        m_Db.First("SELECT bytes FROM uploads WHERE player = ? AND kind = ?", {player, kind.name});
    if (row) bytes = std::make_shared<const std::string>(row->Text(0));
    shared = bytes;
  }
  std::erase_if(m_Shared, [](const auto& entry) { return entry.second.expired(); });
  return bytes;
}

bool WebServer::Screen(const Request& request, Response& response) {
  const bool plainUpload = request.method == "POST" && request.has_header("Content-Length") &&
                           !request.has_header("Transfer-Encoding") && !request.has_header("Content-Encoding");
  if (request.method != "GET" && request.method != "HEAD" && !plainUpload) {
    response.status = BadRequest;
  } else if (plainUpload && !NamesAKnownPlayer(request)) {
    response.status = NotFound;
  } else if (plainUpload && !m_Http->ReserveBody()) {
    response.status = Busy;
  } else {
    return false;
  }
  return true;
}

bool WebServer::NamesAKnownPlayer(const Request& request) {
  if (!KindAskedFor(request, &UploadKind::uploadCommand)) return true;  // The handler refuses it, once it has read it.
  bool known = false;
  m_Db.Transaction([&] {
    known = m_Db.First("SELECT 1 FROM players WHERE id = ?", {request.get_header_value("gameid")}).has_value();
  });
  return known;
}

void WebServer::Upload(const Request& request, Response& response) {
  const UploadKind* kind = KindAskedFor(request, &UploadKind::uploadCommand);
  const auto file = request.files.find("file");
  static const std::string kNone;
  const std::string& bytes = file == request.files.end() ? kNone : file->second.content;
  if (!kind || bytes.empty()) {
    response.status = BadRequest;
  } else if (bytes.size() > kind->maxBytes) {
    response.status = TooLarge;
  } else {
    const std::string player = request.get_header_value("gameid");
    // Whoever names the player may upload for them, so each address has its own share of the player's rate, and the
    // player's own game keeps its share whatever another machine sends. No address holds a space.
    const std::string rateKey = fmt::format("{} {}", request.remote_addr, player);
    if (!ChargeUpload(*kind, rateKey)) {
      response.status = TooMany;
      return;
    }
    int refusal = 0;
    try {
      m_Db.Transaction([&] {
        ExpireNewcomersUploads();
        if ((refusal = RefusalToStore(*kind, player, bytes.size()))) return;
        m_Db.Run("INSERT OR REPLACE INTO uploads VALUES (?, ?, ?)", {player, kind->name, Blob{bytes}});
        m_Shared.erase({player, kind->name});  // Those who download it from now on get the new bytes.
      });
    } catch (...) {
      RefundUpload(*kind, rateKey);
      throw;
    }
    if (refusal) {
      RefundUpload(*kind, rateKey);
      response.status = refusal;
    }
  }
}

bool WebServer::ChargeUpload(const UploadKind& kind, const std::string& rateKey) {
  const std::lock_guard hold(m_RatesLock);
  return m_UploadRates.Take(rateKey, kind.rate, std::chrono::steady_clock::now());
}

void WebServer::RefundUpload(const UploadKind& kind, const std::string& rateKey) {
  const std::lock_guard hold(m_RatesLock);
  m_UploadRates.GiveBack(rateKey, kind.rate);
}

int WebServer::RefusalToStore(const UploadKind& kind, const std::string& player, size_t size) {
  const Row room = *m_Db.First(R"(SELECT (SELECT bytes FROM upload_room WHERE part = 'all'),
                                         (SELECT bytes FROM upload_room WHERE part = 'newcomers'),
                                         coalesce((SELECT length(bytes) FROM uploads WHERE player = ?1 AND kind = ?2), 0),
                                         EXISTS (SELECT 1 FROM newcomers WHERE player = ?1))",
                               {player, kind.name});
  // What the player keeps now is replaced, and so takes no room.
  const int64_t replaced = room.Int(2);
  const bool newcomer = room.Int(3);
  const auto bytes = static_cast<int64_t>(size);
  const bool full = room.Int(0) - replaced + bytes > m_Settings.uploadRoom ||
                    (newcomer && room.Int(1) - replaced + bytes > m_Settings.uploadRoom / kNewcomersShareOfRoom);
  return full ? NoRoom : 0;
}

void WebServer::ExpireNewcomersUploads() {
  // Each look goes through every newcomer who registered long ago, and they add up, so it is made now and then.
  const auto now = std::chrono::system_clock::now();
  if (now < m_NextExpiry) return;
  m_NextExpiry = now + kExpiryInterval;
  const auto registeredBefore = std::chrono::floor<std::chrono::seconds>(now - kNewcomersUploadsKept);
  for (const Row& row : m_Db.Query(R"(DELETE FROM uploads
                                      WHERE player IN (SELECT player FROM newcomers WHERE registered < ?)
                                      RETURNING player, kind)",
                                   {registeredBefore.time_since_epoch().count()})) {
    m_Shared.erase({row.Text(0), row.Text(1)});
  }
}

void WebServer::ServeFile(const Request& request, Response& response) const {
  const std::optional<fs::path> file = FileInside(m_Settings.files, request.path);
  auto stream = std::make_shared<std::ifstream>(file.value_or(""), std::ios::binary);
  std::error_code error;
  const uintmax_t size = file ? fs::file_size(*file, error) : 0;
  if (!file || !*stream || error) {
    response.status = NotFound;
  } else {
    m_Http->SetContent(response, size, ContentTypeOf(*file), FilePieces(std::move(stream)));
  }
}

}  // namespace server
