// Sends random bytes to the web server as the request of one connection, from an address of loopback of its own, and
// checks the response. It is built only with -DFUZZ=ON and clang (see docs/server.md), and run by hand or by CI, not by
// the tests.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "server/database.h"
#include "server/web_server.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void Write(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A folder for the file service: "a.bin" of 10 bytes, "big.bin" of 100 kB, "index.html", an empty "empty.txt",
/// "sub/b.txt", and "out", a link to a file beside the folder.
fs::path MakeFiles() {
  char name[] = "/tmp/web-fuzz-XXXXXX";
  const fs::path root = mkdtemp(name);
  Write(root / "files/a.bin", "0123456789");
  Write(root / "files/big.bin", std::string(100'000, 'b'));
  Write(root / "files/index.html", "<p>hello</p>");
  Write(root / "files/empty.txt", "");
  Write(root / "files/sub/b.txt", "bee");
  Write(root / "private", "secret");
  fs::create_symlink(root / "private", root / "files/out");
  return root / "files";
}

/// The database of two players, 10001 and 10002, the second a newcomer. The room for uploads is small, so that
/// inputs of a few kB reach its end.
struct World {
  World() {
    database.Transaction([&] {
      database.Run(R"(INSERT INTO players (id, secret_hash, invite_code, name, head_picture, email, user_type,
                                           registered)
                      VALUES ('10001', x'00', 'aaaaaa', 'Ann', '1', '', 1, 0),
                             ('10002', x'01', 'bbbbbb', 'Bob', '1', '', 1, unixepoch()))");
      database.Run("INSERT INTO newcomers VALUES ('10002', unixepoch())");
    });
  }

  ~World() { fs::remove_all(files.parent_path()); }

  fs::path files = MakeFiles();
  server::Database database{":memory:"};
  server::WebServer web{database, server::WebSettings{.files = files, .uploadRoom = 16 << 10}, "127.0.0.1", 0};
};

/// Connects, also when a signal of the fuzzer's comes while a busy server's queue keeps the call waiting: the
/// connection then goes on by itself, and is waited for.
bool Connect(int connection, const sockaddr_in& to) {
  if (connect(connection, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) return true;
  if (errno != EINTR) return false;
  pollfd ready{.fd = connection, .events = POLLOUT};
  if (TEMP_FAILURE_RETRY(poll(&ready, 1, 20'000)) != 1) return false;
  int error = 0;
  socklen_t size = sizeof error;
  return getsockopt(connection, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

/// Sends the request from `from` and reads the response until the server closes the connection.
std::string Exchange(int port, in_addr_t from, std::string_view request) {
  const int connection = socket(AF_INET, SOCK_STREAM, 0);
  Require(connection >= 0);
  const int on = 1;
  setsockopt(connection, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
  const timeval patience{.tv_sec = 20};  // The server drops a client far sooner; this only catches a hang.
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(from)}};
  Require(bind(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  Require(Connect(connection, address));
  // The server may answer and close before it has read everything, which ends the sending. A signal of the fuzzer's
  // may interrupt a call.
  while (!request.empty()) {
    const ssize_t sent = TEMP_FAILURE_RETRY(send(connection, request.data(), request.size(), MSG_NOSIGNAL));
    if (sent <= 0) break;
    request.remove_prefix(static_cast<size_t>(sent));
  }
  shutdown(connection, SHUT_WR);
  std::string response;
  char piece[16 << 10];
  ssize_t got = 0;
  while ((got = TEMP_FAILURE_RETRY(recv(connection, piece, sizeof piece, 0))) > 0) {
    response.append(piece, static_cast<size_t>(got));
  }
  Require(got == 0 || errno == ECONNRESET);  // Not a timeout, which would be a hang.
  close(connection);
  return response;
}

/// The number after `name` in the head, if it has that header.
std::optional<uint64_t> Number(std::string_view head, std::string_view name, std::string_view* rest = nullptr) {
  const size_t at = head.find(name);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view text = head.substr(at + name.size());
  uint64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  Require(error == std::errc());
  if (rest) *rest = text.substr(static_cast<size_t>(end - text.data()));
  return number;
}

/// Each response is HTTP, its body is as long as it says, and a range of content lies inside the content.
void Check(std::string_view response, bool head) {
  while (response.starts_with("HTTP/1.1 1")) {  // An interim response to "Expect: 100-continue".
    const size_t end = response.find("\r\n\r\n");
    Require(end != std::string_view::npos);
    response.remove_prefix(end + 4);
  }
  if (response.empty()) return;  // A request cut off before its head ended is closed without a word.
  Require(response.starts_with("HTTP/1.1 "));
  const size_t end = response.find("\r\n\r\n");
  Require(end != std::string_view::npos);
  const std::string_view top = response.substr(0, end + 2);
  const std::string_view body = response.substr(end + 4);
  if (const std::optional<uint64_t> length = Number(top, "\r\nContent-Length: "); length && !head) {
    Require(body.size() == *length);
  }
  if (!response.starts_with("HTTP/1.1 206")) return;
  std::string_view rest;
  const std::optional<uint64_t> first = Number(top, "\r\nContent-Range: bytes ", &rest);
  Require(first && rest.starts_with("-"));
  const std::optional<uint64_t> last = Number(rest, "-", &rest);
  Require(last && rest.starts_with("/"));
  const std::optional<uint64_t> size = Number(rest, "/");
  Require(*first <= *last && *last < *size && (head || body.size() == *last - *first + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  // Each input comes from an address of its own among 65536, so that the rates of one address seldom refuse it.
  static uint32_t inputs = 0;
  const in_addr_t from = (127u << 24) | (1u << 16) | (inputs++ & 0xFFFF);
  const std::string_view request(reinterpret_cast<const char*>(data), size);
  Check(Exchange(world.web.Port(), from, request), request.starts_with("HEAD "));
  return 0;
}
