// Runs the real server, on the database of a server that has been in use, beside one hostile machine for a minute, on
// loopback: from one address it floods every message
// id and every web command, holds as many silent sockets as the server lets it, uploads slowly and signs up accounts
// in bulk, while an honest player at another address plays on, logs in again, uses the web commands, and newcomers at
// others sign up. Then, for half a minute, the same address asks only the dearest questions on all of its connections.
// Prints what the player got, the server's disk use and memory, and exits with 1 when the replies take over 50 ms at
// p99 (20 ms under the dearest questions), the player is refused anything, the disk use passes its bound or the server
// dies. The server has few descriptors, as a small machine's would.
//
//     cmake --build build --target lumenfold-server-soak && build/bin/lumenfold-server-soak

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "net/protocol.h"
#include "net/wire.h"
#include "server/accounts.h"
#include "server/benchmark/periods.h"
#include "server/database.h"
#include "server/quotas.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kDuration = 60s;
constexpr double kTargetP99Ms = 50;
constexpr auto kDearestDuration = 30s;
constexpr double kDearestTargetP99Ms = 20;
/// What the limits let a minute of flood keep: the log's limit and one upload over it (36 MiB), the uploads' burst and
/// rate (31 MiB), and the burst and rate of messages of 4 kB from each account that it can make (27 MiB).
constexpr int64_t kDiskBoundMiB = 128;
constexpr int kHostileConnections = 4;
constexpr int kHttpFlooders = 3;
/// Downloads that the flood leaves unread at a time.
constexpr size_t kUnreadDownloads = 100;
/// More than the server lets one address hold: more than its descriptors, and all of the web connections.
constexpr size_t kSilentGameSockets = 300;
constexpr size_t kSilentWebSockets = 64;
constexpr int kSlowUploads = 4;
constexpr rlim_t kServerDescriptors = 256;
constexpr const char* kHostile = "127.0.0.2";
constexpr const char* kHonest = "127.0.0.3";
/// The players of a server that has been in use for a while, who came back and each keep their puzzles, with scores on
/// each board, now and in the periods before, and a few friends each.
constexpr int kSeededPlayers = 20'000;
constexpr size_t kSeededPuzzleBytes = 1000;
constexpr int kSeededFriends = 5;
/// What each hostile account has, so that its questions are the dearest: a full inbox, friends, and invitees of whom
/// none has played.
constexpr int kHostileInbox = 500;
constexpr int kHostileFriends = 50;
constexpr int kHostileInvitees = 400;
/// Parts of the seeded names, common and rare, short and long.
const char* const kSearches[] = {"e", "ee", "See", "eded1", "Seeded19999", "xyz", "ded"};

/// The server, in a process of its own, on free ports of loopback.
class ServerProcess {
 public:
  explicit ServerProcess(const fs::path& folder) {
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("no pipe");
    m_Id = fork();
    if (m_Id == 0) {
      dup2(output[1], STDOUT_FILENO);
      const rlimit few{kServerDescriptors, kServerDescriptors};
      setrlimit(RLIMIT_NOFILE, &few);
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

/// From an address of loopback, which stands for a machine of its own.
int Connect(int port, const char* from) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  const int on = 1;
  setsockopt(socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
  sockaddr_in source{.sin_family = AF_INET};
  inet_pton(AF_INET, from, &source.sin_addr);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (bind(socket, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
      connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(socket);
    return -1;
  }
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
  /// Throws when either is refused.
  Game(int port, const std::string& uniqueId, const char* from) : socket(Connect(port, from)) {
    if (socket < 0) throw std::runtime_error("cannot connect");
    const Json registered = Ask(BingoNetPrt::Register, Account(uniqueId).dump());
    gameId = registered.value("GameId", "");
    created = registered.value("Code", 0) == 1;
    if (Ask(BingoNetPrt::Login, Json{{"UniqueId", uniqueId}, {"GameId", gameId}}.dump()).value("Code", 0) != 1) {
      throw std::runtime_error("the login was refused");
    }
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
  bool created = false;

 private:
  FrameReader m_Frames;
};

/// The reply times of an honest game that plays as a busy player does, twenty messages a second, each in
/// milliseconds from when it was due, so that a stall hides none.
std::vector<double> PlayHonestly(Game& game, const std::atomic<bool>& stop, int* refused = nullptr) {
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
    if (game.Ask(id, body).value("Code", 1) == 0 && refused) ++*refused;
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

/// Two accounts for each flooding connection, which it takes in turn.
std::string HostileId(int number, int attempt) { return fmt::format("hostile-{}-{}", number, attempt % 2); }

/// One frame of a flood, from the connection's own random numbers, as the account that it has logged in to.
using FloodFrame = std::function<std::string(std::mt19937& random, const Game& self, const std::string& uniqueId)>;

/// Sends the frames as fast as the server takes them, in batches of 50, and reads what comes back only to throw it
/// away. Starts over on a new connection, as one of a few hostile accounts, when it is dropped.
void Flood(int port, int number, const std::atomic<bool>& stop, const FloodFrame& frame) {
  std::mt19937 random(number);
  for (int attempt = 0; !stop; ++attempt, ++g_HostileConnections) {
    const std::string uniqueId = HostileId(number, attempt);
    std::optional<Game> self;
    try {
      self.emplace(port, uniqueId, kHostile);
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
      for (int i = 0; i < 50; ++i) frames += frame(random, *self, uniqueId);
      sending = SendAll(self->socket, frames);
    }
    shutdown(self->socket, SHUT_RDWR);
  }
}

/// Asks only the questions whose replies cost the most to build.
void AskDearest(int port, int number, const std::string& victim, const std::atomic<bool>& stop) {
  Flood(port, number, stop, [&](std::mt19937& random, const Game&, const std::string&) {
    switch (random() % 6) {
      case 0: return TextFrame(BingoNetPrt::GetPlayerAllMessage, "");
      case 1: return TextFrame(BingoNetPrt::GetPlayerFriends, "");
      case 2: return TextFrame(BingoNetPrt::PlayerGetRankRward, "");
      case 3: return TextFrame(BingoNetPrt::GetPlayerDetail, Json{{"GameId", victim}}.dump());
      case 4: return TextFrame(BingoNetPrt::GetRankList, Json{{"RankType", 1 + int(random() % 3)}}.dump());
      default:
        return TextFrame(BingoNetPrt::SearchPlayer, Json{{"Msg", kSearches[random() % std::size(kSearches)]}}.dump());
    }
  });
}

/// Sends every message id.
void FloodMessages(int port, int number, const std::string& victim, const std::atomic<bool>& stop) {
  Flood(port, number, stop, [&](std::mt19937& random, const Game& self, const std::string& uniqueId) {
    const int id = 1 + int(random() % 25);
    return TextFrame(id, HostileBody(id, random, self, uniqueId, victim));
  });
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

/// Every web command in turn, uploads at their largest and smallest, and downloads that are left unread. Its uploads
/// are its own: whoever reaches the port may replace a player's photo, and so use that player's rate.
void FloodWeb(int port, const std::string& self, const std::string& victim, const std::atomic<bool>& stop) {
  const std::vector<std::string> requests = {
      Upload("uppic", self, 4 << 20),
      Upload("upplazz", self, 256 << 10),
      Upload("upplazz", self, 1),
      Upload("upplazz", self, 1),
      fmt::format("GET / HTTP/1.1\r\ncmd: getpic\r\ngameid: {}\r\n\r\n", victim),
      fmt::format("GET / HTTP/1.1\r\ncmd: getplazz\r\ngameid: {}\r\n\r\n", victim),
      "GET / HTTP/1.1\r\ncmd: ckvr\r\n\r\n",
      "GET /offer-wall.txt HTTP/1.1\r\n\r\n",
      "GET /pack.bin HTTP/1.1\r\n\r\n",
      "GET /pack.bin HTTP/1.1\r\nRange: bytes=1000-\r\n\r\n",
  };
  std::deque<int> unread;
  for (size_t turn = 0; !stop; ++turn) {
    const int socket = Connect(port, kHostile);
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

std::atomic<int64_t> g_SilentSockets = 0;
std::atomic<int64_t> g_SlowUploads = 0;
std::atomic<int64_t> g_BulkAccounts = 0;

/// Holds `count` sockets open and silent, and opens another as soon as the server drops one.
void HoldSilentSockets(int port, size_t count, const std::atomic<bool>& stop) {
  std::vector<pollfd> sockets;
  while (!stop) {
    while (sockets.size() < count) {
      if (const int socket = Connect(port, kHostile); socket >= 0) sockets.push_back({socket, POLLIN});
      ++g_SilentSockets;
    }
    poll(sockets.data(), sockets.size(), 100);
    std::erase_if(sockets, [](const pollfd& socket) {
      if (!(socket.revents & (POLLIN | POLLHUP | POLLERR))) return false;
      close(socket.fd);
      return true;
    });
  }
  for (const pollfd& socket : sockets) close(socket.fd);
}

/// Uploads the largest photo at 11 kB a second, and starts again when it is dropped.
void UploadSlowly(int port, const std::string& victim, const std::atomic<bool>& stop) {
  const std::string request = Upload("uppic", victim, 4 << 20);
  while (!stop) {
    const int socket = Connect(port, kHostile);
    ++g_SlowUploads;
    for (size_t sent = 0; socket >= 0 && !stop && sent < request.size(); sent += 1100) {
      if (!SendAll(socket, std::string_view(request).substr(sent, 1100))) break;
      std::this_thread::sleep_for(100ms);
    }
    if (socket >= 0) close(socket);
  }
}

/// Signs up new accounts, three on each connection, as fast as the server answers.
void SignUpInBulk(int port, const std::atomic<bool>& stop) {
  for (int64_t number = 0; !stop;) {
    const int socket = Connect(port, kHostile);
    for (int i = 0; i < 3 && socket >= 0; ++i) {
      const std::string frame = TextFrame(BingoNetPrt::Register, Account(fmt::format("bulk-{}", number++)).dump());
      std::array<char, 4096> reply;
      if (!SendAll(socket, frame) || recv(socket, reply.data(), reply.size(), 0) <= 0) break;
      if (std::string_view(reply.data(), reply.size()).find(R"("Code":1)") != std::string_view::npos) ++g_BulkAccounts;
    }
    if (socket >= 0) close(socket);
  }
}

/// What the honest player and the newcomers got, beside the game's replies.
struct Errands {
  int logins = 0, loginsRefused = 0;
  int webAnswers = 0, webRefused = 0;
  int newAccounts = 0, newAccountsRefused = 0;
  std::string firstRefusal;

  void Note(bool done, int& count, int& refused, const std::string& what) {
    ++(done ? count : refused);
    if (!done && firstRefusal.empty()) firstRefusal = what;
  }
};

/// The status of a request sent from the honest address; 0 for none.
int HonestStatus(int port, const std::string& request) {
  const int socket = Connect(port, kHonest);
  if (socket < 0) return 0;
  std::array<char, 12> status{};
  const bool answered = SendAll(socket, request) && recv(socket, status.data(), status.size(), MSG_WAITALL) == 12;
  close(socket);
  return answered ? std::atoi(status.data() + 9) : 0;
}

/// Every second the player logs in again on a new connection and asks a web command, or uploads a photo; every five a
/// newcomer at an address of its own signs up.
Errands RunErrands(const ServerProcess& server, const std::string& honestId, const std::atomic<bool>& stop) {
  Errands errands;
  for (int turn = 0; !stop; ++turn) {
    const auto due = Clock::now() + 1s;
    try {
      Game again(server.port, honestId, kHonest);
      errands.Note(true, errands.logins, errands.loginsRefused, "");
      const std::string request = turn % 15 == 0 ? Upload("uppic", again.gameId, 100 << 10)
                                  : turn % 2
                                      ? fmt::format("GET / HTTP/1.1\r\ncmd: getpic\r\ngameid: {}\r\n\r\n", again.gameId)
                                      : "GET / HTTP/1.1\r\ncmd: ckvr\r\n\r\n";
      const int status = HonestStatus(server.httpPort, request);
      errands.Note(status == 200, errands.webAnswers, errands.webRefused, fmt::format("web status {}", status));
    } catch (const std::exception& error) {
      errands.Note(false, errands.logins, errands.loginsRefused, error.what());
    }
    if (turn % 5 == 0) {
      const std::string newcomer = fmt::format("127.0.0.{}", 10 + turn / 5 % 200);
      bool created = false;
      try {
        created = Game(server.port, fmt::format("newcomer-{}", turn), newcomer.c_str()).created;
      } catch (const std::exception&) {
      }
      errands.Note(created, errands.newAccounts, errands.newAccountsRefused, "a newcomer's account");
    }
    std::this_thread::sleep_until(due);
  }
  return errands;
}

/// Rows of what a server in use keeps for the players who came back, and for the hostile accounts.
void SeedPlayers(const fs::path& file) {
  server::Database database(file.string());
  server::Accounts accounts(database);
  const std::string puzzles(kSeededPuzzleBytes, 'z');
  const auto now = std::chrono::system_clock::now();
  const int64_t nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  const auto periods = BoardPeriods(std::chrono::floor<std::chrono::days>(now));
  const auto seeded = [](int number) { return fmt::format("seeded-{}", number % kSeededPlayers); };
  std::mt19937 random(1);
  database.Transaction([&] {
    for (int number = 0; number < kSeededPlayers; ++number) {
      const std::string id = seeded(number);
      database.Run(
          R"(INSERT INTO players (id, secret_hash, invite_code, name, head_picture, email, user_type, registered)
                      VALUES (?1, ?1, ?1, ?2, '1', '', 1, 0))",
          {id, fmt::format("Seeded{}", number)});
      database.Run("INSERT INTO uploads VALUES (?, 'puzzles', ?)", {id, server::Blob{puzzles}});
      for (const auto& [board, period] : periods) {
        database.Run("INSERT INTO scores (board, period, player, bingos, reached) VALUES (?, ?, ?, ?, ?)",
                     {board, period, id, int64_t(1 + random() % 300), nanoseconds - int64_t(random() % 1'000'000'000)});
      }
    }
    for (int number = 0; number < kSeededPlayers; ++number) {
      for (int i = 1; i <= kSeededFriends; ++i) {
        database.Run("INSERT OR IGNORE INTO friends VALUES (?1, ?2), (?2, ?1)",
                     {seeded(number), seeded(number + i * 7)});
      }
    }
    int other = 0, invitee = 0;
    for (int number = 0; number < int(server::kGameConnectionsPerAddress) * 2; ++number) {
      const std::string uniqueId = HostileId(number / 2, number);
      const std::string hostile = accounts.Register(Account(uniqueId), now)["GameId"];
      for (const auto& [board, period] : periods) {
        database.Run("INSERT INTO scores (board, period, player, bingos, reached) VALUES (?, ?, ?, 1, ?)",
                     {board, period, hostile, nanoseconds});
      }
      for (int i = 0; i < kHostileFriends; ++i) {
        database.Run("INSERT OR IGNORE INTO friends VALUES (?1, ?2), (?2, ?1)", {hostile, seeded(other++)});
      }
      for (int i = 0; i < kHostileInbox; ++i) {
        database.Run("INSERT INTO messages VALUES (NULL, ?, ?, 1, 12, ?, ?)",
                     {seeded(other++), hostile, fmt::format("A line of chat, number {}, that waits.", i), nanoseconds});
      }
      for (int i = 0; i < kHostileInvitees; ++i, ++invitee) {
        database.Run("UPDATE players SET inviter = ? WHERE id = ?", {hostile, seeded(invitee)});
        database.Run("INSERT INTO invites VALUES (?, ?, NULL)", {seeded(invitee), hostile});
      }
    }
  });
}

/// What the honest game got while the hostile address asked only the dearest questions on each of its connections.
struct UnderDearest {
  std::vector<double> times;
  int refused = 0;
  int64_t hostileMessages = 0;
  std::string failure;
};

UnderDearest PlayUnderTheDearestQuestions(const ServerProcess& server) {
  UnderDearest result;
  std::atomic<bool> stop = false;
  try {
    Game game(server.port, "honest-device", kHonest);
    const int64_t before = g_HostileMessages;
    std::vector<std::jthread> askers;
    for (size_t number = 0; number < server::kGameConnectionsPerAddress; ++number) {
      askers.emplace_back([&, number] { AskDearest(server.port, int(number), game.gameId, stop); });
    }
    std::jthread honest([&] {
      try {
        result.times = PlayHonestly(game, stop, &result.refused);
      } catch (const std::exception& error) {
        result.failure = error.what();
      }
    });
    std::this_thread::sleep_for(kDearestDuration);
    stop = true;
    honest.join();
    askers.clear();
    result.hostileMessages = g_HostileMessages - before;
  } catch (const std::exception& error) {
    result.failure = error.what();
  }
  std::ranges::sort(result.times);
  return result;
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
  SeedPlayers(fs::path(folder) / "server.db");
  const int64_t seededDisk = DiskUseMiB(folder);
  ServerProcess server(folder);

  std::atomic<bool> stop = false;
  Game game(server.port, "honest-device", kHonest);
  // Before the bulk sign-ups take what is left of the address's share.
  std::string hostileId;
  for (int number = 0; number < kHostileConnections * 2; ++number) {
    hostileId = Game(server.port, HostileId(number / 2, number), kHostile).gameId;
  }
  std::vector<std::jthread> floods;
  for (int number = 0; number < kHostileConnections; ++number) {
    floods.emplace_back([&, number] { FloodMessages(server.port, number, game.gameId, stop); });
  }
  for (int number = 0; number < kHttpFlooders; ++number) {
    floods.emplace_back([&] { FloodWeb(server.httpPort, hostileId, game.gameId, stop); });
  }
  floods.emplace_back([&] { HoldSilentSockets(server.port, kSilentGameSockets, stop); });
  floods.emplace_back([&] { HoldSilentSockets(server.httpPort, kSilentWebSockets, stop); });
  for (int number = 0; number < kSlowUploads; ++number) {
    floods.emplace_back([&] { UploadSlowly(server.httpPort, game.gameId, stop); });
  }
  floods.emplace_back([&] { SignUpInBulk(server.port, stop); });
  Errands errands;
  std::jthread errandRunner([&] { errands = RunErrands(server, "honest-device", stop); });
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
    peakDisk = std::max(peakDisk, DiskUseMiB(folder) - seededDisk);
    peakMemory = std::max(peakMemory, server.ResidentMiB());
    alive = server.Alive();
  }
  stop = true;
  honest.join();
  errandRunner.join();
  floods.clear();
  const UnderDearest dearest = alive ? PlayUnderTheDearestQuestions(server) : UnderDearest{.failure = "no server"};
  alive = alive && server.Alive();
  const int64_t finalDisk = DiskUseMiB(folder) - seededDisk;
  const int exitCode = alive ? server.Stop() : -1;
  fs::remove_all(folder);

  std::ranges::sort(times);
  const double p99 = times.empty() ? 1e9 : times[times.size() * 99 / 100];
  fmt::print(
      "hostile, from one address: {} messages on {} connections, {} web requests, {} silent sockets, {} slow uploads, "
      "{} accounts made in bulk\n",
      g_HostileMessages.load(), g_HostileConnections.load(), g_HostileRequests.load(), g_SilentSockets.load(),
      g_SlowUploads.load(), g_BulkAccounts.load());
  fmt::print("honest, from others: {} logins ({} refused), {} web answers ({} refused), {} new accounts ({} refused)\n",
             errands.logins, errands.loginsRefused, errands.webAnswers, errands.webRefused, errands.newAccounts,
             errands.newAccountsRefused);
  if (!errands.firstRefusal.empty()) fmt::print("the first refusal: {}\n", errands.firstRefusal);
  fmt::print("honest: {} replies, p50 {:.2f} ms, p99 {:.2f} ms (target {} ms), max {:.2f} ms\n", times.size(),
             times.empty() ? 0 : times[times.size() / 2], p99, kTargetP99Ms, times.empty() ? 0 : times.back());
  fmt::print(
      "disk, beyond the {} MiB seeded: peak {} MiB (bound {} MiB), at the end {} MiB; memory: peak {} MiB; server exit "
      "code {}\n",
      seededDisk, peakDisk, kDiskBoundMiB, finalDisk, peakMemory, exitCode);
  if (!honestFailure.empty()) fmt::print("the honest game failed: {}\n", honestFailure);
  const std::vector<double>& dearestTimes = dearest.times;
  const double dearestP99 = dearestTimes.empty() ? 1e9 : dearestTimes[dearestTimes.size() * 99 / 100];
  fmt::print(
      "honest, while {} connections of one address ask the dearest questions ({} sent): {} replies ({} refused), p50 "
      "{:.2f} ms, p99 {:.2f} ms (target {} ms), max {:.2f} ms\n",
      server::kGameConnectionsPerAddress, dearest.hostileMessages, dearestTimes.size(), dearest.refused,
      dearestTimes.empty() ? 0 : dearestTimes[dearestTimes.size() / 2], dearestP99, kDearestTargetP99Ms,
      dearestTimes.empty() ? 0 : dearestTimes.back());
  if (!dearest.failure.empty()) fmt::print("the honest game failed under the dearest questions: {}\n", dearest.failure);
  const bool served = errands.loginsRefused == 0 && errands.webRefused == 0 && errands.newAccountsRefused == 0;
  const bool dearestHeld = dearestP99 < kDearestTargetP99Ms && dearest.failure.empty();
  return p99 < kTargetP99Ms && dearestHeld && peakDisk < kDiskBoundMiB && exitCode == 0 && honestFailure.empty() &&
                 served
             ? 0
             : 1;
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
