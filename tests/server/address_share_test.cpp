// Players on other machines are at other addresses. Each of these floods one server from one address of loopback,
// and checks that a player at another address is served.

#include <fmt/core.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "net/protocol.h"
#include "net/wire.h"
#include "server/limited_http_server.h"
#include "server/quotas.h"
#include "server/tcp_server.h"
#include "server/web_server.h"
#include "support/local_server.h"

using namespace std::chrono_literals;
using Id = BingoNetPrt;

namespace {

/// How a connection that has sent a heartbeat fares.
enum class Fate { Served, Refused, Waiting };

/// Waits for all the connections together, as long as a hang may take to show: a connection that is refused is closed
/// without a word, and one that is served answers the heartbeat.
std::vector<Fate> Fates(const std::vector<int>& sockets) {
  std::vector<pollfd> waiting;
  for (const int socket : sockets) {
    const std::string heartbeat = TextFrame(Id::HeartBet, "");
    send(socket, heartbeat.data(), heartbeat.size(), MSG_NOSIGNAL);
    waiting.push_back({socket, POLLIN});
  }
  std::vector<Fate> fates(sockets.size(), Fate::Waiting);
  for (const auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
    poll(waiting.data(), waiting.size(), 100);
    for (size_t i = 0; i < waiting.size(); ++i) {
      if (fates[i] != Fate::Waiting || !(waiting[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char byte = 0;
      fates[i] = recv(sockets[i], &byte, 1, MSG_DONTWAIT) > 0 ? Fate::Served : Fate::Refused;
      waiting[i].events = 0;
    }
    if (std::ranges::count(fates, Fate::Waiting) == 0) break;
  }
  return fates;
}

Fate FateOf(int socket) { return Fates({socket}).front(); }

/// Sockets that close when it goes.
struct Sockets : std::vector<int> {
  ~Sockets() {
    for (const int socket : *this) close(socket);
  }
};

std::string Address(int number) { return fmt::format("127.0.0.{}", number); }

Json Account(const std::string& uniqueId) {
  return {{"UniqueId", uniqueId}, {"Name", "New"}, {"HeadPic", "1"}, {"Email", ""}, {"UserType", 1}};
}

TEST(ServerConnections, EachAddressHasAShareOfTheConnectionsAndTheSurplusIsRefusedAtOnce) {
  server::Database database(":memory:");
  server::GameService service(database);
  const server::TcpServer tcp(service, "127.0.0.1", 0, 1h, {.inAll = 5, .perAddress = 3});
  Sockets flood;
  for (int i = 0; i < 3; ++i) flood.push_back(ConnectToLoopback(tcp.Port(), "127.0.0.2"));
  EXPECT_EQ(FateOf(flood.back()), Fate::Served);
  const int surplus = ConnectToLoopback(tcp.Port(), "127.0.0.2");
  EXPECT_EQ(FateOf(surplus), Fate::Refused);
  close(surplus);

  ServerClient ann(tcp.Port(), "127.0.0.3");
  ann.SignUp("Ann");
  ServerClient bob(tcp.Port(), "127.0.0.4");
  bob.SignUp("Bob");
  // All are taken. A newcomer takes the place of one that has not logged in, from the address that holds most, while
  // another newcomer from an address that holds its share finds none.
  const int beyondAll = ConnectToLoopback(tcp.Port(), "127.0.0.5");
  EXPECT_EQ(FateOf(beyondAll), Fate::Served);
  EXPECT_EQ(std::ranges::count(Fates(flood), Fate::Refused), 1);
  const int atItsShare = ConnectToLoopback(tcp.Port(), "127.0.0.5");
  EXPECT_EQ(FateOf(atItsShare), Fate::Refused);
  close(atItsShare);
  close(beyondAll);

  // The places of those that leave are free again.
  for (const int socket : flood) close(socket);
  flood.clear();
  EXPECT_TRUE(StepUntil([&] {
    const int late = ConnectToLoopback(tcp.Port(), "127.0.0.2");
    const Fate fate = FateOf(late);
    close(late);
    return fate == Fate::Served;
  }));
  EXPECT_EQ(ann.CodeOf(Id::GetPlayerFriends), 6);
}

/// The server in a process of its own, with the 256 descriptors of a small machine, so that its game connections meet
/// what the descriptor limit leaves them. Silent clients are kept as long as they like.
class ServerWithFewDescriptors {
 public:
  ServerWithFewDescriptors() {
    int ports[2];
    if (pipe(ports) != 0 || pipe(m_Stop) != 0) throw std::runtime_error("no pipe");
    m_Child = fork();
    if (m_Child == 0) Serve(ports[1]);
    close(m_Stop[0]);
    int both[2] = {};
    if (read(ports[0], both, sizeof both) != ssize_t(sizeof both)) throw std::runtime_error("the server did not start");
    close(ports[0]);
    close(ports[1]);
    port = both[0];
    httpPort = both[1];
  }

  /// Whether it stopped cleanly.
  bool Stop() {
    close(m_Stop[1]);
    int status = 0;
    waitpid(m_Child, &status, 0);
    return status == 0;
  }

  int port = 0;
  int httpPort = 0;

 private:
  [[noreturn]] void Serve(int ports) {
    close(m_Stop[1]);
    const rlimit few{256, 256};
    if (setrlimit(RLIMIT_NOFILE, &few) != 0) _exit(2);
    server::Database database(":memory:");
    server::GameService service(database);
    const server::WebServer web(database, {.patience = 1h, .headTime = 1h}, "127.0.0.1", 0);
    const server::TcpServer tcp(service, "127.0.0.1", 0, 1h);
    const int both[2] = {tcp.Port(), web.Port()};
    if (write(ports, both, sizeof both) != sizeof both) _exit(3);
    char byte = 0;
    [[maybe_unused]] const ssize_t end = read(m_Stop[0], &byte, 1);  // Until the test closes its end.
    _exit(0);
  }

  pid_t m_Child = 0;
  int m_Stop[2] = {};
};

/// Clients that connect and then do nothing, as many from each address as it may hold, and that connect again as soon
/// as they are dropped.
class IdleFlood {
 public:
  IdleFlood(int port, int firstAddress, int addresses, size_t eachHolds) : m_Port(port) {
    for (int number = firstAddress; number < firstAddress + addresses; ++number) {
      for (size_t i = 0; i < eachHolds; ++i) m_Clients.push_back({Address(number), -1});
    }
    Refill();
  }
  ~IdleFlood() {
    for (const auto& [from, socket] : m_Clients) close(socket);
  }

  /// Connects again each client that the server has dropped.
  void Refill() {
    for (auto& [from, socket] : m_Clients) {
      if (socket >= 0 && !Dropped(socket)) continue;
      if (socket >= 0) close(socket);
      socket = ConnectToLoopback(m_Port, from.c_str());
    }
  }

  std::vector<int> Sockets() const {
    std::vector<int> sockets;
    for (const auto& [from, socket] : m_Clients) sockets.push_back(socket);
    return sockets;
  }

 private:
  static bool Dropped(int socket) {
    pollfd state{socket, POLLIN};
    return poll(&state, 1, 0) > 0 && (state.revents & (POLLIN | POLLHUP | POLLERR));
  }

  int m_Port;
  std::vector<std::pair<std::string, int>> m_Clients;
};

/// The reply of this id on a connection that may be closed instead; null when it is.
Json ReplyOrClose(FrameSocket& connection, int id, const Json& body) {
  connection.Send(id, body);
  for (const auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
    if (const std::optional<TextMessage> message = connection.Take()) {
      if (message->id == id) return message->Body();
    } else if (connection.closed) {
      return {};
    } else {
      std::this_thread::sleep_for(1ms);
    }
  }
  return {};
}

// Past the limit, a socket cannot be accepted, and it waits with every game behind it until another leaves.
TEST(ServerConnections, ConnectionsStopShortOfTheDescriptorLimit) {
  ServerWithFewDescriptors server;
  {
    Sockets flood;
    for (int i = 0; i < 300; ++i) flood.push_back(ConnectToLoopback(server.port, Address(10 + i % 30).c_str()));
    const std::vector<Fate> fates = Fates(flood);
    EXPECT_EQ(std::ranges::count(fates, Fate::Waiting), 0);
    EXPECT_GT(std::ranges::count(fates, Fate::Refused), 0);
    EXPECT_GT(std::ranges::count(fates, Fate::Served), 64);

    // The web server still has descriptors for its clients.
    EXPECT_EQ(StatusFrom("127.0.0.3", server.httpPort, "GET / HTTP/1.1\r\ncmd: ckvr\r\n\r\n"), 200);
  }
  EXPECT_TRUE(server.Stop());
}

// Eight machines that hold all the connections that they may, and never log in, keep no player out. A game that waits
// on its start screen before it logs in keeps its connection, since its address is not the one that holds most.
TEST(ServerConnections, AFewAddressesThatHoldAllTheConnectionsIdleKeepNoPlayerOut) {
  ServerWithFewDescriptors server;
  {
    FrameSocket waiting(ConnectToLoopback(server.port, "127.0.0.5"));
    const Json registered = ReplyOrClose(waiting, Id::Register, Account("waiting"));
    ASSERT_EQ(registered["Code"].AsInt(), 1);

    IdleFlood flood(server.port, 10, 8, server::kGameConnectionsPerAddress);
    // All of the 128 connections that the descriptors leave are taken, one of them by the game that waits.
    ASSERT_EQ(std::ranges::count(Fates(flood.Sockets()), Fate::Served),
              8 * int(server::kGameConnectionsPerAddress) - 1);
    std::deque<FrameSocket> players;
    int served = 0;
    for (int number = 0; number < 15; ++number) {
      FrameSocket& player = players.emplace_back(ConnectToLoopback(server.port, Address(100 + number).c_str()));
      const Json account = ReplyOrClose(player, Id::Register, Account(fmt::format("player-{}", number)));
      const Json login = {{"UniqueId", fmt::format("player-{}", number)}, {"GameId", account["GameId"]}};
      served += ReplyOrClose(player, Id::Login, login)["Code"].AsInt() == 1;
      flood.Refill();
    }
    EXPECT_EQ(served, 15);
    const Json login = {{"UniqueId", "waiting"}, {"GameId", registered["GameId"]}};
    EXPECT_EQ(ReplyOrClose(waiting, Id::Login, login)["Code"].AsInt(), 1);
  }
  EXPECT_TRUE(server.Stop());
}

// Eight machines that hold all the web connections without ever sending a request keep no player's request out. Each
// tries no more than its part of them, since the library's short queue of connections would make a surplus that
// connects again and again wait for seconds.
TEST(ServerConnections, AFewAddressesThatHoldAllTheWebConnectionsIdleKeepNoRequestOut) {
  ServerWithFewDescriptors server;
  {
    IdleFlood flood(server.httpPort, 10, 8, server::kMaxHttpConnections / 8);
    int answered = 0;
    for (int i = 0; i < 60; ++i) {
      answered += StatusFrom("127.0.0.3", server.httpPort, "GET / HTTP/1.1\r\ncmd: ckvr\r\n\r\n") == 200;
      flood.Refill();
    }
    EXPECT_EQ(answered, 60);
  }
  EXPECT_TRUE(server.Stop());
}

TEST(ServerAccounts, OneAddressTakesOnlyItsShareOfTheNewAccounts) {
  server::Database database(":memory:");
  server::GameService service(database);
  const server::TcpServer tcp(service, "127.0.0.1", 0);
  const auto signUps = [&](const std::string& from, int tries) {
    int created = 0;
    for (int tried = 0; tried < tries;) {
      ServerClient device(tcp.Port(), from.c_str());
      for (int i = 0; i < server::kNewAccountsPerConnection && tried < tries; ++i, ++tried) {
        created += device.CodeOf(Id::Register, Account(fmt::format("{}-{}", from, tried))) == 1;
      }
    }
    return created;
  };
  const int flood = signUps("127.0.0.2", 60);
  EXPECT_LT(flood, int(server::kNewAccounts.burst) / 2);
  EXPECT_EQ(signUps("127.0.0.3", 1), 1);

  // Many addresses together still meet the limit of all.
  int all = flood + 1;
  for (int number = 10; number < 20; ++number) all += signUps(Address(number), 30);
  EXPECT_GE(all, int(server::kNewAccounts.burst));
  EXPECT_LE(all, int(server::kNewAccounts.burst) + 2);  // It refills as the test runs.
}

// A household whose sign-ups the server refused because others took all of its new accounts must not pay for them.
TEST(ServerAccounts, ARefusalByTheLimitOfAllCostsTheAddressNothing) {
  server::Quotas quotas;
  const auto signUps = [&](const std::string& from, int tries, server::SteadyTime when) {
    int created = 0;
    for (int i = 0; i < tries; ++i) {
      server::ConnectionQuota connection;
      created += quotas.MayCreateAccount(connection, from, when);
    }
    return created;
  };
  const server::SteadyTime start = std::chrono::steady_clock::now();
  int taken = 0;
  for (int number = 10; number < 13; ++number) taken += signUps(Address(number), 20, start);
  ASSERT_EQ(taken, int(server::kNewAccounts.burst));
  EXPECT_EQ(signUps("127.0.0.2", 25, start), 0);
  // Time enough for the limit of all to let three more through, but far too little for the household's own rate.
  EXPECT_EQ(signUps("127.0.0.2", 3, start + 35s), 3);
}

}  // namespace
