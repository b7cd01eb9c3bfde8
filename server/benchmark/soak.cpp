// Runs the real server beside one hostile client for a minute, on loopback: the client floods every message id and
// every web command, while an honest game plays on. Prints the honest game's reply times, the server's disk use and
// memory, and exits with 1 when the replies take over 50 ms at p99, the disk use passes its bound or the server dies.
//
//     cmake --build build --target lumenfold-server-soak && build/bin/lumenfold-server-soak

#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "net/protocol.h"
#include "net/wire.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kDuration = 60s;
constexpr double kTargetP99Ms = 50;
/// What the limits let a minute of flood keep: the log's limit and one upload over it (36 MiB), the uploads' burst and
/// rate (31 MiB), and the burst and rate of messages of 4 kB from each account that it can make (27 MiB).
constexpr int64_t kDiskBoundMiB = 128;
constexpr int kHostileConnections = 4;
constexpr int kHttpFlooders = 3;
/// Downloads that the flood leaves unread at a time.
constexpr size_t kUnreadDownloads = 100;

/// The server, in a process of its own, on free ports of loopback.
class ServerProcess {
 public:
  explicit ServerProcess(const fs::path& folder) {
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("no pipe");
    m_Id = fork();
    if (m_Id == 0) {
      dup2(output[1], STDOUT_FILENO);
      const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / "lumenfold-server").string();
      const std::string db = (folder / "server.db").string(), files = (folder / "files").string();
      execl(program.c_str(), program.c_str(), "--db", db.c_str(), "--files", files.c_str(), "--port", "0",
            "--http-port", "0", nullptr);
      _exit(127);
    }
    close(output[1]);
    FILE* greeting = fdopen(output[0], "r");
    if (std::fscanf(greeting, "listening on 127.0.0.1 port %d http-port %d", &port, &httpPort) != 2) {
      throw std::runtime_error("the server did not start");
    }
  }

  bool Alive() const { return waitpid(m_Id, nullptr, WNOHANG) == 0; }
  int64_t ResidentMiB() const {
    std::ifstream status(fmt::format("/proc/{}/status", m_Id));
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6)) >> 10;
    }
    return -1;
  }
  /// Its exit code after a SIGTERM.
  int Stop() {
    kill(m_Id, SIGTERM);
    int status = 0;
    waitpid(m_Id, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  int port = 0;
  int httpPort = 0;

 private:
  pid_t m_Id = 0;
};

int Connect(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(socket);
    return -1;
  }
  const int on = 1;
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  const timeval patience{.tv_sec = 5};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  return socket;
}

bool SendAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(sent);
  }
  return true;
}

Json Account(const std::string& uniqueId) {
  return {{"UniqueId", uniqueId}, {"Name", "Soak"}, {"HeadPic", "1"}, {"Email", ""}, {"UserType", 1}};
}

/// A game's connection, which asks and waits for each reply, and sets aside what is pushed meanwhile.
class Game {
 public:
  /// Signs up, or finds the account again, and logs in.
  Game(int port, const std::string& uniqueId) : socket(Connect(port)) {
    gameId = Ask(BingoNetPrt::Register, Account(uniqueId).dump()).value("GameId", "");
    Ask(BingoNetPrt::Login, Json{{"UniqueId", uniqueId}, {"GameId", gameId}}.dump());
  }
  ~Game() { close(socket); }

  Json Ask(int id, const std::string& body) {
    if (!SendAll(socket, TextFrame(id, body))) throw std::runtime_error("the connection was lost");
    for (;;) {
      std::optional<ByteBuffer> payload = m_Frames.Next();
      for (std::array<char, 4096> bytes; !payload; payload = m_Frames.Next()) {
        const ssize_t count = recv(socket, bytes.data(), bytes.size(), 0);
        if (count <= 0) throw std::runtime_error(fmt::format("message {} got no reply", id));
        m_Frames.Append({bytes.data(), size_t(count)});
      }
      if (payload->ReadShort() != id) continue;  // A push.
      payload->ReadByte();
      const std::string text = payload->ReadString();
      return text.empty() ? Json::object() : Json::parse(text);
    }
  }

  int socket;
  std::string gameId;

 private:
  FrameReader m_Frames;
};

/// The reply times of an honest game that plays as a busy player does, twenty messages a second, each in
/// milliseconds from when it was due, so that a stall hides none.
std::vector<double> PlayHonestly(Game& game, const std::atomic<bool>& stop) {
  const Json detail = {{"Level", 12}, {"Coin", 123456}, {"Diamon", 300}, {"Key", 4}, {"Power", std::string(200, 'p')}};
  const std::vector<std::pair<int, std::string>> turns = {
      {BingoNetPrt::HeartBet, ""},
      {BingoNetPrt::UpdatePlayerDetail, detail.dump()},
      {BingoNetPrt::GetPlayerFriends, ""},
      {BingoNetPrt::GetPlayerAllMessage, ""},
      {BingoNetPrt::GetRankList, R"({"RankType":1})"},
      {BingoNetPrt::GetPlayerDetail, Json{{"GameId", game.gameId}}.dump()},
      {BingoNetPrt::PlayerInGameStateChange, R"({"Code":1})"},
  };
  std::vector<double> times;
  for (auto due = Clock::now(); !stop; due += 50ms) {
    std::this_thread::sleep_until(due);
    const auto& [id, body] = turns[times.size() % turns.size()];
    game.Ask(id, body);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
  }
  return times;
}

std::atomic<int64_t> g_HostileMessages = 0;
std::atomic<int64_t> g_HostileConnections = 0;
std::atomic<int64_t> g_HostileRequests = 0;

/// A message of this id with every key that any message reads, each at its largest, aimed at the victim.
std::string HostileBody(int id, std::mt19937& random, const Game& self, const std::string& uniqueId,
                        const std::string& victim) {
  const std::string big(4000, 'x');
  const int contentType = 1 + int(random() % 12);
  const Json items = {{"itemType", "Coin"}, {"itemCount", 1000000}, {"detail", ""}};
  Json body = {{"UniqueId", uniqueId},
               {"GameId", self.gameId},
               {"Msg", victim},
               {"Target", victim},
               {"Type", 1},
               {"Content", contentType == 6 || contentType == 10 ? items.dump() : big},
               {"Contenttype", contentType},
               {"Power", big},
               {"Classpass", big},
               {"Coin", 1},
               {"Level", 99},
               {"RankType", 1 + int(random() % 3)},
               {"EventType", "WinBingo"},
               {"EventData", "1"},
               {"ChangeType", 1},
               {"Vlaue", "Soak"},
               {"Goodsid", "1"},
               {"InviteCode", "abcdef"},
               {"OtherGameId", victim},
               {"RelationType", 1},
               {"MsgId", "1"},
               {"State", 4},
               {"Code", 1},
               {"Name", "Soak"},
               {"HeadPic", "1"},
               {"Email", big.substr(0, 200)},
               {"UserType", 1}};
  if (id == BingoNetPrt::Register) body["UniqueId"] = fmt::format("flood-{}", random());
  if (id == BingoNetPrt::PlayerChargeRecoder) body["Type"] = "2";
  if (id == BingoNetPrt::GetPlayerDetail) body["GameId"] = victim;
  return body.dump();
}

/// Sends every message id as fast as the server takes them, and reads what comes back only to throw it away. Starts
/// over on a new connection, as one of a few accounts, when it is dropped.
void FloodMessages(int port, int number, const std::string& victim, const std::atomic<bool>& stop) {
  std::mt19937 random(number);
  for (int attempt = 0; !stop; ++attempt, ++g_HostileConnections) {
    const std::string uniqueId = fmt::format("hostile-{}-{}", number, attempt % 3);
    std::optional<Game> self;
    try {
      self.emplace(port, uniqueId);
    } catch (const std::exception&) {
      continue;
    }
    std::jthread reader([socket = self->socket] {
      std::array<char, 65536> bytes;
      while (recv(socket, bytes.data(), bytes.size(), 0) > 0 || errno == EAGAIN) {
      }
    });
    for (bool sending = true; sending && !stop; g_HostileMessages += 50) {
      std::string frames;
      for (int i = 0; i < 50; ++i) {
        const int id = 1 + int(random() % 25);
        frames += TextFrame(id, HostileBody(id, random, *self, uniqueId, victim));
      }
      sending = SendAll(self->socket, frames);
    }
    shutdown(self->socket, SHUT_RDWR);
  }
}

std::string Upload(const std::string& command, const std::string& gameId, size_t size) {
  const std::string boundary = "soakboundary";
  const std::string body =
      fmt::format("--{0}\r\nContent-Disposition: form-data; name=\"file\"; filename=\"f\"\r\n\r\n{1}\r\n--{0}--\r\n",
                  boundary, std::string(size, 'u'));
  return fmt::format(
      "POST / HTTP/1.1\r\ncmd: {}\r\ngameid: {}\r\nContent-Type: multipart/form-data; boundary={}\r\n"
      "Content-Length: {}\r\n\r\n{}",
      command, gameId, boundary, body.size(), body);
}

/// Every web command in turn, uploads at their largest, and downloads that are left unread.
void FloodWeb(int port, const std::string& victim, const std::atomic<bool>& stop) {
  const std::vector<std::string> requests = {
      Upload("uppic", victim, 4 << 20),
      Upload("upplazz", victim, 256 << 10),
      fmt::format("GET / HTTP/1.1\r\ncmd: getpic\r\ngameid: {}\r\n\r\n", victim),
      fmt::format("GET / HTTP/1.1\r\ncmd: getplazz\r\ngameid: {}\r\n\r\n", victim),
      "GET / HTTP/1.1\r\ncmd: ckvr\r\n\r\n",
      "GET /offer-wall.txt HTTP/1.1\r\n\r\n",
      "GET /pack.bin HTTP/1.1\r\n\r\n",
      "GET /pack.bin HTTP/1.1\r\nRange: bytes=1000-\r\n\r\n",
  };
  std::deque<int> unread;
  for (size_t turn = 0; !stop; ++turn) {
    const int socket = Connect(port);
    if (socket < 0) continue;
    ++g_HostileRequests;
    const std::string& request = requests[turn % requests.size()];
    if (!SendAll(socket, request) || !request.starts_with("GET") || turn % 2 == 0) {
      std::array<char, 4096> reply;
      recv(socket, reply.data(), reply.size(), 0);
      close(socket);
      continue;
    }
    unread.push_back(socket);
    if (unread.size() > kUnreadDownloads) {
      close(unread.front());
      unread.pop_front();
    }
  }
  for (const int socket : unread) close(socket);
}

int64_t DiskUseMiB(const fs::path& folder) {
  int64_t bytes = 0;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && entry.path().parent_path() == folder) bytes += entry.file_size(error);
  }
  return bytes >> 20;
}

}  // namespace

int main() try {
  std::string folder = (fs::temp_directory_path() / "lumenfold-soak-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot create " + folder);
  fs::create_directories(fs::path(folder) / "files");
  std::ofstream(fs::path(folder) / "files/pack.bin") << std::string(8 << 20, 'f');
  ServerProcess server(folder);

  std::atomic<bool> stop = false;
  Game game(server.port, "honest-device");
  std::vector<std::jthread> floods;
  for (int number = 0; number < kHostileConnections; ++number) {
    floods.emplace_back([&, number] { FloodMessages(server.port, number, game.gameId, stop); });
  }
  for (int number = 0; number < kHttpFlooders; ++number) {
    floods.emplace_back([&] { FloodWeb(server.httpPort, game.gameId, stop); });
  }
  std::vector<double> times;
  std::string honestFailure;
  std::jthread honest([&] {
    try {
      times = PlayHonestly(game, stop);
    } catch (const std::exception& error) {
      honestFailure = error.what();
    }
  });

  int64_t peakDisk = 0, peakMemory = 0;
  bool alive = true;
  for (const auto end = Clock::now() + kDuration; Clock::now() < end && alive; std::this_thread::sleep_for(100ms)) {
    peakDisk = std::max(peakDisk, DiskUseMiB(folder));
    peakMemory = std::max(peakMemory, server.ResidentMiB());
    alive = server.Alive();
  }
  stop = true;
  honest.join();
  floods.clear();
  const int64_t finalDisk = DiskUseMiB(folder);
  const int exitCode = alive ? server.Stop() : -1;
  fs::remove_all(folder);

  std::ranges::sort(times);
  const double p99 = times.empty() ? 1e9 : times[times.size() * 99 / 100];
  fmt::print("hostile: {} messages on {} connections, {} web requests\n", g_HostileMessages.load(),
             g_HostileConnections.load(), g_HostileRequests.load());
  fmt::print("honest: {} replies, p50 {:.2f} ms, p99 {:.2f} ms (target {} ms), max {:.2f} ms\n", times.size(),
             times.empty() ? 0 : times[times.size() / 2], p99, kTargetP99Ms, times.empty() ? 0 : times.back());
  fmt::print("disk: peak {} MiB (bound {} MiB), at the end {} MiB; memory: peak {} MiB; server exit code {}\n",
             peakDisk, kDiskBoundMiB, finalDisk, peakMemory, exitCode);
  if (!honestFailure.empty()) fmt::print("the honest game failed: {}\n", honestFailure);
  return p99 < kTargetP99Ms && peakDisk < kDiskBoundMiB && exitCode == 0 && honestFailure.empty() ? 0 : 1;
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
