#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "engine/base/files.h"
#include "engine/http/http.h"
#include "server/limited_http_server.h"
#include "server/tcp_server.h"
#include "server/web_server.h"
#include "support/local_server.h"

using testing::StartsWith;
using namespace std::chrono_literals;

namespace {

std::string Address(size_t number) { return fmt::format("127.0.0.{}", number); }

std::string UploadRequest(const std::string& command, const std::string& gameId, const std::string& bytes,
                          const char* field = "file") {
  const std::string body = fmt::format(
      "--edge\r\nContent-Disposition: form-data; name=\"{}\"; filename=\"f\"\r\n\r\n{}\r\n--edge--\r\n", field, bytes);
  return fmt::format(
      "POST / HTTP/1.1\r\ncmd: {}\r\ngameid: {}\r\nContent-Type: multipart/form-data; boundary=edge\r\n"
      "Content-Length: {}\r\n\r\n{}",
      command, gameId, body.size(), body);
}

class ServerWeb : public testing::Test {
 protected:
  static HttpResponse Fetch(const HttpRequest& request) {
    HttpTransfer transfer(request);
    while (!transfer.Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return transfer.Response();
  }

  HttpResponse Command(const std::string& command, const std::string& gameId, std::optional<std::string> file = {}) {
    return Fetch({server.Url(), {{"cmd", command}, {"gameid", gameId}}, std::move(file)});
  }

  /// For requests that a well-behaved client would tidy up. Returns the whole response.
  std::string Raw(const std::string& line, const std::string& headers = "") const {
    const int connection = ConnectToLoopback(server.httpPort);
    const std::string request = line + " HTTP/1.1\r\n" + headers + "\r\n";
    send(connection, request.data(), request.size(), MSG_NOSIGNAL);
    std::string response;
    std::array<char, 4096> piece;
    for (ssize_t got = 0; (got = recv(connection, piece.data(), piece.size(), 0)) > 0;)
      response.append(piece.data(), got);
    close(connection);
    return response;
  }

  std::filesystem::path files = TestFolder() / "files";
  LocalServer server{files};
};

TEST_F(ServerWeb, KeepsEachPlayersUploadsWithinTheirLimits) {
  ServerClient ann(server.port);
  ann.SignUp("Ann");
  const std::string bytes("\0\xFF\r\n--puzzles", 13);
  EXPECT_EQ(Command("getplazz", ann.gameId).status, 404);
  EXPECT_EQ(Command("upplazz", ann.gameId, "older").status, 200);
  EXPECT_EQ(Command("upplazz", ann.gameId, bytes).status, 200);
  EXPECT_EQ(Command("uppic", ann.gameId, "photo").status, 200);

  EXPECT_EQ(Command("upplazz", ann.gameId, std::string(300'000, 'x')).status, 413);
  EXPECT_EQ(Command("uppic", ann.gameId, std::string(5'000'000, 'x')).status, 413);
  EXPECT_THAT(Raw("POST /", "cmd: uppic\r\nTransfer-Encoding: chunked\r\n"), StartsWith("HTTP/1.1 400"));
  EXPECT_EQ(Command("uppic", "../nobody", "photo").status, 404);
  EXPECT_EQ(Command("format", ann.gameId).status, 400);

  server.Kill();
  server.Start();
  EXPECT_EQ(Command("getplazz", ann.gameId).body, bytes);
  EXPECT_EQ(Command("getpic", ann.gameId).body, "photo");
}

TEST_F(ServerWeb, UploadsHaveARateForEachPlayer) {
  ServerClient ann(server.port);
  ann.SignUp("Ann");
  ServerClient bob(server.port);
  bob.SignUp("Bob");
  for (int i = 0; i < int(server::kPhotoUploads.burst); ++i)
    EXPECT_EQ(Command("uppic", ann.gameId, "photo").status, 200);
  EXPECT_EQ(Command("uppic", ann.gameId, "photo").status, 429);
  EXPECT_EQ(Command("upplazz", ann.gameId, "puzzles").status, 200);
  EXPECT_EQ(Command("uppic", bob.gameId, "photo").status, 200);
}

/// The server's resident memory, in MiB.
int64_t ResidentMiB(pid_t process) {
  std::istringstream status(Files::Read(fmt::format("/proc/{}/status", process)));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6)) >> 10;
  }
  return -1;
}

// Each download once held a copy of the photo for as long as its client was slow, and the memory stayed.
TEST_F(ServerWeb, UnreadDownloadsOfAPhotoShareItsBytes) {
  ServerClient ann(server.port);
  ann.SignUp("Ann");
  ASSERT_EQ(Command("uppic", ann.gameId, std::string(4 << 20, 'p')).status, 200);
  const int64_t before = ResidentMiB(server.process->Id());
  std::vector<int> unread;
  const std::string request = fmt::format("GET / HTTP/1.1\r\ncmd: getpic\r\ngameid: {}\r\n\r\n", ann.gameId);
  for (int i = 0; i < 300; ++i) {
    unread.push_back(ConnectToLoopback(server.httpPort, Address(10 + i % 40).c_str()));
    send(unread.back(), request.data(), request.size(), MSG_NOSIGNAL);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // The library's queue of connections is short.
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LT(ResidentMiB(server.process->Id()) - before, 100);
  for (const int connection : unread) close(connection);
  EXPECT_EQ(Command("getpic", ann.gameId).body.size(), 4u << 20);
}

TEST_F(ServerWeb, AnswersTheVersionAndTheOfferWallShareWhileOthersDawdle) {
  std::deque<FrameSocket> silent;
  for (int i = 0; i < 20; ++i) silent.emplace_back(ConnectToLoopback(server.httpPort, Address(10 + i).c_str()));
  EXPECT_EQ(Command("ckvr", "1").body, "1.0.0");
  EXPECT_EQ(Fetch({server.Url("/offer-wall.txt")}).body, "0");
  EXPECT_FALSE(silent.back().closed);
}

TEST(ServerConnections, WebClientsThatTrickleOrNeverEndTheirHeadersAreDropped) {
  server::Database database(":memory:");
  const auto isDropped = [&](server::WebSettings settings, const std::string& start, const std::string& piece) {
    const server::WebServer web(database, settings, "127.0.0.1", 0);
    const FrameSocket client(ConnectToLoopback(web.Port()));
    client.SendBytes(start);
    return StepUntil([&] {
      client.SendBytes(piece);
      std::this_thread::sleep_for(1ms);
      return client.closed.load();
    });
  };
  EXPECT_TRUE(isDropped({.patience = 500ms, .headTime = 1h}, "GET / HTTP/1.1\r\ncmd: ", "x"));
  EXPECT_TRUE(isDropped({.patience = 500ms}, "POST / HTTP/1.1\r\nContent-Length: 1000000\r\n\r\n", "x"));
  EXPECT_TRUE(isDropped({.patience = 1h, .headTime = 1h}, "GET / HTTP/1.1\r\ncmd: ", std::string(5000, 'x')));
  // Trickled fast enough to keep pace, a head still has only a short while.
  EXPECT_TRUE(isDropped({.patience = 1h, .headTime = 300ms}, "GET / HTTP/1.1\r\ncmd: ", "x"));
}

TEST(ServerConnections, EachAddressHasAShareOfTheWebConnections) {
  server::Database database(":memory:");
  const server::WebServer web(database, {.patience = 1h, .headTime = 1h}, "127.0.0.1", 0);
  std::deque<FrameSocket> silent;
  for (size_t i = 0; i < server::kMaxHttpConnections; ++i)
    silent.emplace_back(ConnectToLoopback(web.Port(), "127.0.0.2"));
  EXPECT_EQ(StatusFrom("127.0.0.2", web.Port(), "GET / HTTP/1.1\r\ncmd: ckvr\r\n\r\n"), 503);
  EXPECT_EQ(StatusFrom("127.0.0.3", web.Port(), "GET / HTTP/1.1\r\ncmd: ckvr\r\n\r\n"), 200);
}

/// The web server beside the game's, on one database, so that a test may see and change the rows.
class ServerUploads : public testing::Test {
 protected:
  ServerUploads() {
    ann.SignUp("Ann");
    bob.SignUp("Bob");
  }

  void StartWeb(const server::WebSettings& settings) { web.emplace(database, settings, "127.0.0.1", 0); }
  int Upload(const char* from, const std::string& command, const std::string& gameId, const std::string& bytes) {
    return StatusFrom(from, web->Port(), UploadRequest(command, gameId, bytes));
  }
  int Download(const std::string& command, const std::string& gameId) {
    return StatusFrom("127.0.0.9", web->Port(),
                      fmt::format("GET / HTTP/1.1\r\ncmd: {}\r\ngameid: {}\r\n\r\n", command, gameId));
  }
  /// As if the player had registered that long ago.
  void Age(const ServerClient& player, std::chrono::hours age) {
    database.Transaction([&] {
      const int64_t seconds = std::chrono::seconds(age).count();
      database.Run("UPDATE players SET registered = registered - ? WHERE id = ?", {seconds, player.gameId});
      database.Run("UPDATE newcomers SET registered = registered - ? WHERE player = ?", {seconds, player.gameId});
    });
  }

  server::Database database{":memory:"};
  server::GameService service{database};
  server::TcpServer tcp{service, "127.0.0.1", 0};
  std::optional<server::WebServer> web;
  ServerClient ann{tcp.Port(), "127.0.0.3"};
  ServerClient bob{tcp.Port(), "127.0.0.4"};
};

TEST_F(ServerUploads, AreChargedToTheirAddressAsTheyArriveAndToAPlayerOnlyForWhatIsStored) {
  StartWeb({});
  // Bodies that store nothing, named after Ann.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(StatusFrom("127.0.0.2", web->Port(), UploadRequest("uppic", ann.gameId, "photo", "other")), 400);
  }
  EXPECT_EQ(Upload("127.0.0.3", "uppic", ann.gameId, "photo"), 200);

  // Photos at their largest, past what one address may send, but not past what each of the players may keep.
  ServerClient cyd(tcp.Port(), "127.0.0.5");
  cyd.SignUp("Cyd");
  const std::string largest(4 << 20, 'p');
  int stored = 0;
  for (int i = 0; i < 6; ++i) stored += Upload("127.0.0.2", "uppic", (i % 2 ? bob : cyd).gameId, largest) == 200;
  EXPECT_GE(stored, 3);
  EXPECT_LE(stored, 4);
  EXPECT_EQ(Upload("127.0.0.3", "uppic", ann.gameId, largest), 200);
}

// The web commands carry no secret, so whoever names a player must not spend the rate of that player's own game.
TEST_F(ServerUploads, AnotherAddressCannotSpendAPlayersRate) {
  StartWeb({});
  for (int i = 0; i < int(server::kPhotoUploads.burst); ++i) {
    EXPECT_EQ(Upload("127.0.0.2", "uppic", ann.gameId, "forged"), 200);
  }
  EXPECT_EQ(Upload("127.0.0.2", "uppic", ann.gameId, "forged"), 429);
  EXPECT_EQ(Upload("127.0.0.3", "uppic", ann.gameId, "photo"), 200);
}

// Uploads that stall hold their places only until someone else needs one: four addresses that fill them all, two
// bodies each, keep no other player's upload out.
TEST_F(ServerUploads, EachAddressHasAShareOfTheBodyPlaces) {
  StartWeb({.patience = 1h});
  std::deque<FrameSocket> stalled;
  const std::string request = UploadRequest("upplazz", bob.gameId, std::string(200'000, 'z'));
  for (int number = 10; number < 14; ++number) {
    for (int i = 0; i < server::kMaxBodiesPerAddress; ++i) {
      stalled.emplace_back(ConnectToLoopback(web->Port(), Address(number).c_str()));
      stalled.back().SendBytes(request.substr(0, request.size() / 2));
    }
  }
  // Those that found no place are answered at once; the others wait for the rest of their bodies.
  const auto turnedAway = [&] {
    return std::ranges::count_if(stalled, [](auto& upload) { return upload.closed.load(); });
  };
  ASSERT_TRUE(StepUntil([&] { return turnedAway() == ssize_t(stalled.size()) - server::kMaxBodiesAtOnce; }));
  EXPECT_EQ(Upload(Address(10).c_str(), "upplazz", bob.gameId, "puzzles"), 503);
  // Once a stalled body has sent nothing for a while, a player's upload takes its place, and only its.
  EXPECT_TRUE(StepUntil([&] { return Upload("127.0.0.3", "upplazz", ann.gameId, "puzzles") == 200; }));
  EXPECT_TRUE(StepUntil([&] { return turnedAway() == ssize_t(stalled.size()) - server::kMaxBodiesAtOnce + 1; }));
  EXPECT_EQ(Upload(Address(10).c_str(), "upplazz", bob.gameId, "puzzles"), 200);  // Into the place it left.
}

// Two addresses whose bodies all keep coming hold every place, two each, until a player's upload needs one: then the
// address that holds more than its share gives up one, and the player's upload goes through.
TEST_F(ServerUploads, BodiesThatKeepComingKeepNoMoreThanTheirAddressesShare) {
  StartWeb({.patience = 1h});
  std::deque<FrameSocket> streams;
  const std::string request = UploadRequest("upplazz", bob.gameId, std::string(200'000, 'z'));
  for (int number = 10; number < 12; ++number) {
    for (int i = 0; i < server::kMaxBodiesPerAddress; ++i) {
      streams.emplace_back(ConnectToLoopback(web->Port(), Address(number).c_str()));
      streams.back().SendBytes(request.substr(0, request.size() / 2));
    }
  }
  // Once they hold all the places (before, a probe could take the place of a stream that is still on its way), an
  // address that holds both of its places is refused another.
  ASSERT_TRUE(StepUntil([&] { return web->UploadsUnderway() == size_t(server::kMaxBodiesAtOnce); }));
  for (int number = 10; number < 12; ++number) {
    EXPECT_EQ(Upload(Address(number).c_str(), "upplazz", bob.gameId, "puzzles"), 503);
  }
  const auto closed = [&] { return std::ranges::count_if(streams, [](auto& upload) { return upload.closed.load(); }); };
  ASSERT_EQ(closed(), 0);
  size_t sent = request.size() / 2;
  EXPECT_TRUE(StepUntil(
      [&] {
        for (FrameSocket& stream : streams) stream.SendBytes(request.substr(sent, 1));  // None is idle.
        ++sent;
        return Upload("127.0.0.3", "upplazz", ann.gameId, "puzzles") == 200;
      },
      5));
  EXPECT_TRUE(StepUntil([&] { return closed() == 1; }));
  EXPECT_EQ(closed(), 1);
}

TEST_F(ServerUploads, AreDroppedWhenTheirBodiesComeTooSlowly) {
  StartWeb({.patience = 500ms});
  const std::string request = UploadRequest("uppic", bob.gameId, std::string(1'000'000, 'z'));
  const FrameSocket slow(ConnectToLoopback(web->Port(), "127.0.0.2"));
  size_t sent = request.find("\r\n\r\n") + 4;
  slow.SendBytes(request.substr(0, sent));
  // 20 kB a second, far below the slowest pace of a body, is dropped long before the body is whole.
  EXPECT_TRUE(StepUntil([&] {
    slow.SendBytes(request.substr(std::min(sent, request.size()), 2000));
    sent += 2000;
    std::this_thread::sleep_for(100ms);
    return slow.closed.load();
  }));
  EXPECT_LT(sent, request.size() / 10);
}

// Accounts made in bulk, which never come back, take no more than their share, and not for long.
TEST_F(ServerUploads, NewcomersShareAQuarterOfTheRoomAndKeepTheirUploadsOnlyIfTheyComeBack) {
  StartWeb({.uploadRoom = 4 << 20});
  const std::string photo(600 << 10, 'p');
  EXPECT_EQ(Upload("127.0.0.3", "uppic", ann.gameId, photo), 200);
  EXPECT_EQ(Upload("127.0.0.3", "uppic", ann.gameId, photo), 200);  // Her new photo takes the old one's room.
  // What finds no room costs nothing of the rate.
  for (int i = 0; i < int(server::kPhotoUploads.burst); ++i)
    EXPECT_EQ(Upload("127.0.0.4", "uppic", bob.gameId, photo), 507);

  Age(bob, 48h);
  ServerClient again(tcp.Port(), "127.0.0.4");
  again.SignUp("Bob");
  EXPECT_EQ(Upload("127.0.0.4", "uppic", bob.gameId, std::string(3 << 20, 'b')), 200);

  // They are looked for once an hour, the first time as the server starts.
  Age(ann, 24h * 8);
  StartWeb({.uploadRoom = 4 << 20});
  EXPECT_EQ(Upload("127.0.0.4", "upplazz", bob.gameId, "puzzles"), 200);
  EXPECT_EQ(Download("getpic", ann.gameId), 404);
  EXPECT_EQ(Download("getpic", bob.gameId), 200);
}

TEST(ServerConnections, WebClientsBeyondTheirNumberAreTurnedAwayAtOnce) {
  server::Database database(":memory:");
  // The silent clients must outlast a slow start of the others, so neither their pace nor their heads is timed here.
  const server::WebServer web(database, {.patience = 1h, .headTime = 1h}, "127.0.0.1", 0);
  std::deque<FrameSocket> silent;
  for (size_t i = 0; i < server::kMaxHttpConnections; ++i) {
    silent.emplace_back(ConnectToLoopback(web.Port(), Address(10 + i % 5).c_str()));
  }
  // Its address holds its share already, so it takes no other's place.
  const int late = ConnectToLoopback(web.Port(), Address(10).c_str());
  const timeval patience{.tv_sec = 10};
  setsockopt(late, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  std::string response(64, '\0');
  response.resize(std::max<ssize_t>(0, recv(late, response.data(), response.size(), 0)));
  close(late);
  EXPECT_THAT(response, StartsWith("HTTP/1.1 503"));
  silent.clear();
  EXPECT_TRUE(StepUntil([&] {
    HttpTransfer transfer({fmt::format("http://127.0.0.1:{}/", web.Port()), {{"cmd", "ckvr"}}});
    while (!transfer.Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return transfer.Response().body == "1.0.0";
  }));
}

// Root may make threads past any limit, so the server runs as another user, in a process of its own.
TEST(ServerConnections, AWebClientForWhomNoThreadCanBeMadeIsTurnedAway) {
  if (getuid() != 0) GTEST_SKIP() << "needs to become another user";
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0) _exit(2);
    server::Database database(":memory:");
    const server::WebServer web(database, {}, "127.0.0.1", 0);
    const rlimit noMoreThreads{1, 1};
    setrlimit(RLIMIT_NPROC, &noMoreThreads);
    for (int i = 0; i < 3; ++i) {
      const int client = ConnectToLoopback(web.Port());
      const timeval patience{.tv_sec = 10};
      setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
      const std::string request = "GET / HTTP/1.1\r\ncmd: ckvr\r\n\r\n";
      send(client, request.data(), request.size(), MSG_NOSIGNAL);
      std::string response(64, '\0');
      response.resize(std::max<ssize_t>(0, recv(client, response.data(), response.size(), 0)));
      close(client);
      if (!response.starts_with("HTTP/1.1 503")) _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(ServerWeb, ServesFilesWholeOrInRanges) {
  Files::Replace(files / "packs/a.bin", "0123456789");
  EXPECT_EQ(Fetch({server.Url("/packs/a.bin?v=1")}).body, "0123456789");
  EXPECT_THAT(Raw("GET /packs/a.bin", "Range: bytes=7-\r\n"),
              AllOf(StartsWith("HTTP/1.1 206"), testing::HasSubstr("bytes 7-9/10"), testing::EndsWith("\n789")));
  for (const char* range : {"10-", "99-", "1-2,50-60"}) {
    EXPECT_THAT(Raw("GET /packs/a.bin", fmt::format("Range: bytes={}\r\n", range)), StartsWith("HTTP/1.1 416"));
  }
  EXPECT_THAT(Raw("GET /missing", "Range: bytes=7-\r\n"), StartsWith("HTTP/1.1 404"));
}

// A range past the end of a photo was once read from the server's memory beyond it, private chat lines and all.
TEST_F(ServerWeb, AnyRangeOfAnUploadOrAFileGetsOnlyTheBytesStored) {
  std::string bytes(20'000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
  Files::Replace(files / "photo.jpg", bytes);
  ServerClient ann(server.port);
  ann.SignUp("Ann");
  ASSERT_EQ(Command("uppic", ann.gameId, bytes).status, 200);
  struct Case {
    const char* range;
    size_t first;  // Past the end when the range is refused.
    size_t end;
  };
  for (const auto& [range, first, end] :
       {Case{"30000-30100", 20'000, 0}, Case{"30000-", 20'000, 0}, Case{"20000-", 20'000, 0},
        Case{"1-2,50-60", 20'000, 0}, Case{"19990-30000", 19'990, 20'000}, Case{"19999-", 19'999, 20'000},
        Case{"0-0", 0, 1}, Case{"-10", 19'990, 20'000}, Case{"-50000", 0, 20'000}}) {
    for (const auto& [line, headers] : {std::pair<std::string, std::string>{"GET /photo.jpg", ""},
                                        {"GET /", fmt::format("cmd: getpic\r\ngameid: {}\r\n", ann.gameId)}}) {
      const std::string response = Raw(line, fmt::format("{}Range: bytes={}\r\n", headers, range));
      const std::string body = response.substr(std::min(response.size(), response.find("\r\n\r\n") + 4));
      if (first >= bytes.size()) {
        EXPECT_THAT(response,
                    AllOf(StartsWith("HTTP/1.1 416"), testing::HasSubstr("\r\nContent-Range: bytes */20000\r\n")))
            << line << " " << range;
        EXPECT_EQ(body, "") << line << " " << range;
      } else {
        EXPECT_THAT(response,
                    AllOf(StartsWith("HTTP/1.1 206"),
                          testing::HasSubstr(fmt::format("\r\nContent-Range: bytes {}-{}/20000\r\n", first, end - 1))))
            << line << " " << range;
        EXPECT_EQ(body, bytes.substr(first, end - first)) << line << " " << range;
      }
    }
  }
  EXPECT_THAT(Raw("GET /offer-wall.txt", "Range: bytes=5-\r\n"), StartsWith("HTTP/1.1 416"));
  EXPECT_THAT(Raw("GET /", "cmd: ckvr\r\nRange: bytes=2-\r\n"), testing::EndsWith("\r\n\r\n0.0"));
}

TEST_F(ServerWeb, TheFileServiceCannotLeaveItsFolder) {
  const std::filesystem::path secret = TestFolder() / "files-private/secret";
  Files::Replace(secret, "secret");
  Files::Replace(files / "packs/a.bin", "");
  std::filesystem::create_symlink(secret, files / "link");
  for (const std::string& path :
       std::vector<std::string>{"/../files-private/secret", "/packs/%2e%2e/%2e%2e/server.db", "/" + secret.string(),
                                "/link", "/packs", "/packs/a.bin%00x"}) {
    EXPECT_THAT(Raw("GET " + path), StartsWith("HTTP/1.1 404")) << path;
  }
}

}  // namespace
