// Players on other machines are at other addresses. Each of these floods one server from one address of loopback,
// and checks that a player at another address is served.

#include <fmt/core.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "net/protocol.h"
#include "net/wire.h"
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
  const int beyondAll = ConnectToLoopback(tcp.Port(), "127.0.0.5");
  EXPECT_EQ(FateOf(beyondAll), Fate::Refused);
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

// Past the limit, a socket cannot be accepted, and it waits with every game behind it until another leaves.
TEST(ServerConnections, ConnectionsStopShortOfTheDescriptorLimit) {
  int ports[2], stop[2];
  ASSERT_EQ(pipe(ports), 0);
  ASSERT_EQ(pipe(stop), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(stop[1]);
    const rlimit few{256, 256};
    if (setrlimit(RLIMIT_NOFILE, &few) != 0) _exit(2);
    server::Database database(":memory:");
    server::GameService service(database);
    const server::WebServer web(database, {.patience = 1h}, "127.0.0.1", 0);
    const server::TcpServer tcp(service, "127.0.0.1", 0, 1h);
    const int both[2] = {tcp.Port(), web.Port()};
    if (write(ports[1], both, sizeof both) != sizeof both) _exit(3);
    char byte = 0;
    [[maybe_unused]] const ssize_t end = read(stop[0], &byte, 1);  // Until the test closes its end.
    _exit(0);
  }
  close(stop[0]);
  int both[2] = {};
  ASSERT_EQ(read(ports[0], both, sizeof both), ssize_t(sizeof both));
  const auto [port, httpPort] = both;

  Sockets flood;
  for (int i = 0; i < 300; ++i) flood.push_back(ConnectToLoopback(port, Address(10 + i % 30).c_str()));
  const std::vector<Fate> fates = Fates(flood);
  EXPECT_EQ(std::ranges::count(fates, Fate::Waiting), 0);
  EXPECT_GT(std::ranges::count(fates, Fate::Refused), 0);
  EXPECT_GT(std::ranges::count(fates, Fate::Served), 64);

  // The web server still has descriptors for its clients.
  const int web = ConnectToLoopback(httpPort, "127.0.0.3");
  const timeval patience{.tv_sec = 10};
  setsockopt(web, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  const std::string request = "GET / HTTP/1.1\r\ncmd: ckvr\r\n\r\n";
  send(web, request.data(), request.size(), MSG_NOSIGNAL);
  std::string response(64, '\0');
  response.resize(std::max<ssize_t>(0, recv(web, response.data(), response.size(), MSG_WAITALL)));
  close(web);
  EXPECT_THAT(response, testing::StartsWith("HTTP/1.1 200"));

  close(stop[1]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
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

}  // namespace
