#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "net/protocol.h"
#include "server/game_service.h"
#include "support/engine_test.h"
#include "support/full_disk.h"

namespace {

using server::Table;

/// A connection that keeps what the service sends it.
struct Recorder : server::Session {
  void Send(int id, const std::string& text) override {
    sent.emplace_back(id, text.empty() ? Table() : Table::parse(text));
  }

  std::vector<std::pair<int, Table>> sent;
};

/// While it lives, whatever this process writes to its standard error finds a full disk.
class ErrorsToAFullDevice {
 public:
  ErrorsToAFullDevice() : m_Usual(dup(STDERR_FILENO)) {
    const int full = open("/dev/full", O_WRONLY);
    dup2(full, STDERR_FILENO);
    close(full);
  }
  ErrorsToAFullDevice(const ErrorsToAFullDevice&) = delete;
  ~ErrorsToAFullDevice() {
    dup2(m_Usual, STDERR_FILENO);
    close(m_Usual);
  }

 private:
  int m_Usual;
};

TEST(ServerService, AnErrorLineThatCannotBeWrittenIsLostAndTheMessageRefused) {
  server::Database database((TestFolder() / "server.db").string());
  server::GameService service(database);
  Recorder session;
  const Table account = {{"UniqueId", "secret"}, {"Name", "Ann"}, {"HeadPic", "1"}, {"Email", ""}, {"UserType", 1}};
  service.Handle(session, BingoNetPrt::Register, account.dump());
  const std::string gameId = session.sent.back().second["GameId"];
  service.Handle(session, BingoNetPrt::Login, Table{{"UniqueId", "secret"}, {"GameId", gameId}}.dump());
  {
    const FullDisk disk;
    const ErrorsToAFullDevice errors;
    EXPECT_NO_THROW(service.Handle(session, BingoNetPrt::UpdatePlayerDetail, R"({"Coin": 5})"));
  }
  EXPECT_EQ(session.sent.back(), std::pair(int(BingoNetPrt::UpdatePlayerDetail), Table{{"Code", 5}}));
  service.Handle(session, BingoNetPrt::UpdatePlayerDetail, R"({"Coin": 6})");
  EXPECT_EQ(session.sent.back().second, (Table{{"Code", 1}}));
}

TEST(ServerSocial, EachSenderHasAShareOfTheWaitingMessages) {
  server::Database database(":memory:");
  server::Accounts accounts(database);
  server::Social social(database, accounts);
  const auto player = [&](const std::string& name) -> std::string {
    return accounts.Register({{"UniqueId", name}, {"Name", name}, {"HeadPic", "1"}, {"Email", ""}, {"UserType", 1}},
                             {})["GameId"];
  };
  const std::string ann = player("ann"), bob = player("bob"), cyd = player("cyd");
  const Table line = {{"Type", 1}, {"Target", bob}, {"Content", std::string(4000, 'x')}, {"Contenttype", 12}};
  for (int64_t i = 0; i < server::kMaxWaitingFromSender; ++i) social.Post(ann, bob, line, {});
  EXPECT_THROW(social.Post(ann, bob, line, {}), server::Refusal);
  EXPECT_NO_THROW(social.Post(cyd, bob, line, {}));
}

}  // namespace
