/*
 * Drives the server's message handling and its social and account rules in process, with no
 * network between test and service. The service tests pass JSON text to `GameService::Handle` with
 * a `Recorder` as the session, then read the replies it collected; an action needs a registered
 * and logged-in player, so those two messages come first. The tests of waiting messages call
 * `Social` and `Accounts` directly and hand them the time, so days pass without waiting. The rate
 * tests run on the real clock instead, so their upper bounds allow for what refills while they
 * run. Expected limits come from the server's own constants rather than from copied numbers.
 */
#include <fcntl.h>
#include <unistd.h>

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "net/protocol.h"
#include "server/game_service.h"
#include "server/quotas.h"
#include "support/engine_test.h"
#include "support/full_disk.h"

namespace {

using server::Table;

/// A connection that keeps what the service sends it.
struct Recorder : server::Session {
  void Send(int id, const std::string& text) override {
    // An empty body is kept as a null `Table`, because parsing an empty string would throw. Tests
    // can thus tell a bare reply from one with a code by comparing with `Table()`.
    sent.emplace_back(id, text.empty() ? Table() : Table::parse(text));
  }

  std::vector<std::pair<int, Table>> sent;
};

/// While it lives, whatever this process writes to its standard error finds a full disk.
class ErrorsToAFullDevice {
 public:
  // The duplicate keeps the usual standard error open while descriptor 2 points elsewhere, so that
  // the destructor can put it back.
  ErrorsToAFullDevice() : m_Usual(dup(STDERR_FILENO)) {
    // On Linux every write to `/dev/full` fails with ENOSPC. After `dup2` descriptor 2 refers to
    // the device by itself, so the first descriptor can be closed.
    const int full = open("/dev/full", O_WRONLY);
    dup2(full, STDERR_FILENO);
    close(full);
  }
  // A copy would restore and close the same saved descriptor a second time.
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
  // The reply to the registration is the last one recorded, and the login needs the id that it
  // carries.
  const std::string gameId = session.sent.back().second["GameId"];
  service.Handle(session, BingoNetPrt::Login, Table{{"UniqueId", "secret"}, {"GameId", gameId}}.dump());
  {
    const FullDisk disk;
    // Declared after the full disk, so it is destroyed first. Both are gone at the end of the
    // block, before the message that has to succeed.
    const ErrorsToAFullDevice errors;
    EXPECT_NO_THROW(service.Handle(session, BingoNetPrt::UpdatePlayerDetail, R"({"Coin": 5})"));
  }
  EXPECT_EQ(session.sent.back(), std::pair(int(BingoNetPrt::UpdatePlayerDetail), Table{{"Code", 5}}));
  // The same session goes on working once there is room: the failed message has cost it neither
  // its login nor the service.
  service.Handle(session, BingoNetPrt::UpdatePlayerDetail, R"({"Coin": 6})");
  EXPECT_EQ(session.sent.back().second, (Table{{"Code", 1}}));
}

// A connection's rate starts full, so connecting again and again once gave an address as many bursts as it liked.
TEST(ServerService, AnAddressGetsNoMoreHandledByConnectingAgain) {
  server::Database database(":memory:");
  server::GameService service(database);
  // Returns how many messages of a new connection got as far as the JSON parser, which Code 3
  // shows. It sends just one connection's burst, so that the connection's own rate is not what
  // refuses any of them.
  const auto handled = [&](const char* address) {
    Recorder connection;
    connection.address = address;
    for (int i = 0; i < int(server::kMessagesPerConnection.burst); ++i) {
      service.Handle(connection, BingoNetPrt::GetPlayerFriends, "{");  // Bad JSON, unless it is refused first.
    }
    return std::ranges::count(connection.sent, Table{{"Code", 3}}, &std::pair<int, Table>::second);
  };
  // Taken before the first message, so that the measured time covers all of the refill that the
  // bound below allows for.
  const auto start = std::chrono::steady_clock::now();
  int64_t served = 0;
  for (int connection = 0; connection < 3 * int(server::kGameConnectionsPerAddress); ++connection) {
    served += handled("10.0.0.2");
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LE(served, server::kMessagesPerAddress.burst + server::kMessagesPerAddress.perSecond * seconds + 1);
  // Another address still gets its whole burst, so the refusals above belong to the address and
  // not to the service as a whole.
  EXPECT_EQ(handled("10.0.0.3"), server::kMessagesPerConnection.burst);
}

// Each message once cost one of an address's share however dear its reply: a flood of full inboxes took the thread.
TEST(ServerService, AnAddressIsChargedForWhatItsRepliesCost) {
  server::Database database(":memory:");
  server::GameService service(database);
  const auto login = [&](Recorder& connection, const std::string& name) {
    const Table account = {{"UniqueId", name}, {"Name", name}, {"HeadPic", "1"}, {"Email", ""}, {"UserType", 1}};
    service.Handle(connection, BingoNetPrt::Register, account.dump());
    const std::string gameId = connection.sent.back().second["GameId"];
    service.Handle(connection, BingoNetPrt::Login, Table{{"UniqueId", name}, {"GameId", gameId}}.dump());
    return gameId;
  };
  Recorder flooder, other;
  flooder.address = "127.0.0.2";
  other.address = "127.0.0.3";
  const std::string ann = login(flooder, "ann"), bob = login(other, "bob");
  // The rows go straight into the table, past the limits that posting would apply. Each of the two
  // gets 500 messages of 200 characters in the other's name, so both inboxes are equally dear to
  // send.
  database.Transaction([&] {
    for (const std::string& addressee : {ann, bob}) {
      for (int i = 0; i < 500; ++i) {
        database.Run("INSERT INTO messages VALUES (NULL, ?, ?, 1, 12, ?, 0)",
                     {addressee == ann ? bob : ann, addressee, std::string(200, 'x')});
      }
    }
  });
  // Starts at the largest value so that the first answered inbox replaces it. Dividing the byte
  // allowance by the smallest reply gives the most replies that could fit, which keeps the bound
  // valid if sizes differ.
  size_t smallest = SIZE_MAX;
  const auto inboxes = [&](Recorder& connection, int count) {
    // The replies to registering and logging in would otherwise be counted as answered inboxes.
    connection.sent.clear();
    for (int i = 0; i < count; ++i) service.Handle(connection, BingoNetPrt::GetPlayerAllMessage, "");
    return std::ranges::count_if(connection.sent, [&](const auto& sent) {
      if (sent.second["Code"] != 1) return false;
      smallest = std::min(smallest, sent.second.dump().size());
      return true;
    });
  };
  const auto start = std::chrono::steady_clock::now();
  const int64_t answered = inboxes(flooder, 40);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double frames =
      (server::kReplyBytesPerAddress.burst + server::kReplyBytesPerAddress.perSecond * seconds) / double(smallest);
  EXPECT_GT(answered, 0);
  EXPECT_LE(answered, frames + 1);
  // The second address has the same full inbox and is answered each time, although the first has
  // just spent its share.
  EXPECT_EQ(inboxes(other, 3), 3);
}

TEST(ServerService, HeartbeatsShareTheRateOfTheOtherMessages) {
  server::Database database(":memory:");
  server::GameService service(database);
  Recorder connection;
  connection.address = "10.0.0.2";
  const int burst = int(server::kMessagesPerConnection.burst);
  for (int i = 0; i < burst + 5; ++i) service.Handle(connection, BingoNetPrt::HeartBet, "");
  // An answered heartbeat has an empty body, recorded as a null `Table`, while a refused one
  // carries Code 0.
  const auto answered = std::ranges::count(connection.sent, Table(), &std::pair<int, Table>::second);
  EXPECT_GE(answered, burst);
  EXPECT_LT(answered, burst + 5);  // It refills as the test runs, by a message in a sixtieth of a second.
  EXPECT_EQ(connection.sent.back(), std::pair(int(BingoNetPrt::HeartBet), Table{{"Code", 0}}));
}

constexpr server::Time kStart = std::chrono::sys_days(std::chrono::June / 1 / 2026);

/// Players whose messages wait in an inbox, with a clock that the test moves.
class WaitingMessages : public testing::Test {
 protected:
  // Registers at `kStart` and returns the game id. With no later visit noted, the account counts
  // as one that has not come back; `Regular` adds that visit.
  std::string Player(const std::string& name) {
    return accounts.Register({{"UniqueId", name}, {"Name", name}, {"HeadPic", "1"}, {"Email", ""}, {"UserType", 1}},
                             kStart)["GameId"];
  }
  /// An account that logs in again on a later day.
  std::string Regular(const std::string& name) {
    const std::string player = Player(name);
    accounts.NoteVisit(player, kStart + std::chrono::days(1));
    return player;
  }
  void Befriend(const std::string& one, const std::string& other) {
    // The numbered parameters let two values fill two rows, one for each direction of the
    // friendship.
    database.Run("INSERT INTO friends VALUES (?1, ?2), (?2, ?1)", {one, other});
  }
  /// Lines posted until one is refused.
  int PostUntilRefused(server::Social& social, const std::string& sender, size_t bytes, server::Time now) {
    const Table line = {{"Type", 1}, {"Target", bob}, {"Content", std::string(bytes, 'x')}, {"Contenttype", 12}};
    // The count rises only after a post has gone through, so it excludes the refused one. Only a
    // `Refusal` ends the loop: the caller must be heading for some limit, and any other exception
    // fails the test.
    for (int posted = 0;; ++posted) {
      try {
        social.Post(sender, bob, line, now);
      } catch (const server::Refusal&) {
        return posted;
      }
    }
  }
  std::vector<std::string> Senders(server::Social& social) {
    std::vector<std::string> senders;
    for (const std::string& package : social.Inbox(bob)) senders.push_back(Table::parse(package)["Msg"]["Gameidsend"]);
    return senders;
  }

  // The order of these three matters: members are initialised as declared, and `bob` is registered
  // through `accounts`, which works on `database`.
  server::Database database{":memory:"};
  server::Accounts accounts{database};
  const std::string bob = Regular("bob");
};

// The inbox is written out apart from the pushes, for speed: it must say the same, to the byte.
TEST_F(WaitingMessages, AreListedAsTheyWerePushed) {
  server::Social social(database, accounts);
  const std::string ann = Regular("ann"), cyd = Regular("cyd");
  Befriend(ann, bob);
  // Quotes, a backslash and letters beyond ASCII put the escaping of names to the test. Both
  // senders get an email, so the empty one expected of cyd below comes from cyd being no friend of
  // bob.
  database.Run(R"(UPDATE players SET name = 'Zoë "Z" \', email = id || '@home' WHERE id IN (?, ?))", {ann, cyd});
  std::vector<std::string> pushed;
  for (const std::string& sender : {ann, cyd}) {
    for (const char* content : {"Hi", "a \"quote\" and a \\", "two\nlines\tand \x01", "Привет 🎉", ""}) {
      const Table line = {{"Type", 1}, {"Target", bob}, {"Content", content}, {"Contenttype", 12}};
      pushed.push_back(social.Post(sender, bob, line, kStart).dump());
    }
  }
  EXPECT_EQ(social.Inbox(bob), pushed);
  EXPECT_EQ(Table::parse(pushed.front())["UserInfo"]["Email"], ann + "@home");
  EXPECT_EQ(Table::parse(pushed.back())["UserInfo"]["Email"], "");
}

TEST_F(WaitingMessages, EachSenderHasAShareOfThem) {
  server::Social social(database, accounts);
  const std::string ann = Regular("ann"), cyd = Regular("cyd");
  for (const std::string& sender : {ann, cyd}) Befriend(sender, bob);
  // Both are friends of bob, so the smaller limit for strangers does not apply. That cyd reaches
  // the full number after ann has used hers shows that the shares are separate.
  EXPECT_EQ(PostUntilRefused(social, ann, 4000, kStart), server::kMaxWaitingFromSender);
  EXPECT_EQ(PostUntilRefused(social, cyd, 4000, kStart), server::kMaxWaitingFromSender);
}

TEST_F(WaitingMessages, ThoseOfAccountsThatNeverCameBackExpire) {
  server::Social social(database, accounts);
  const std::string gone = Player("gone"), back = Regular("back"), late = Player("late"), pal = Regular("pal");
  Befriend(pal, bob);
  Befriend(gone, bob);
  const std::string gift = R"({"itemType":"Coin","itemCount":3,"detail":"","id":"g"})";
  social.Post(gone, bob, {{"Type", 2}, {"Target", bob}, {"Content", gift}, {"Contenttype", 8}}, kStart);
  for (const std::string& sender : {gone, back}) PostUntilRefused(social, sender, 10, kStart);
  // This account has not come back either, but its lines are only an hour old when the next post
  // comes, so they stay.
  PostUntilRefused(social, late, 10, kStart + server::kNewcomersMessagesKept);
  // `Inbox` takes no time, so a post has to bring the later clock. This one comes an hour after
  // the lines sent at `kStart` have passed their term.
  social.Post(pal, bob, {{"Type", 1}, {"Target", bob}, {"Content", "Hi"}, {"Contenttype", 12}},
              kStart + server::kNewcomersMessagesKept + std::chrono::hours(1));
  const auto senders = Senders(social);
  EXPECT_EQ(std::ranges::count(senders, gone), 0);
  for (const std::string& kept : {back, late})
    EXPECT_EQ(std::ranges::count(senders, kept), server::kMostFromOneStranger);
  // The gift that will now never be answered goes back to its giver, should they come back.
  const std::vector<std::string> returned = social.Inbox(gone);
  ASSERT_EQ(returned.size(), 1u);
  const Table refusal = Table::parse(returned[0]);
  EXPECT_EQ(refusal["Msg"]["Contenttype"], 10);
  EXPECT_EQ(refusal["Msg"]["Gameidsend"], bob);
  EXPECT_EQ(refusal["Msg"]["Content"], gift);
  // The chat lines of the same sender expired as well, yet only the gift left a refusal.
  EXPECT_EQ(social.TakeRefusals().size(), 1u);
}

TEST_F(WaitingMessages, AsTheDiskFillsNewAccountsAndTheLargestSendersAreRefusedFirst) {
  constexpr int64_t kRoom = 1 << 20, kLine = 4000;
  server::Social social(database, accounts, kRoom);
  const std::string newcomer = Player("new"), large = Regular("large"), small = Regular("small");
  for (const std::string& sender : {newcomer, large, small}) Befriend(sender, bob);
  // With 1048576 bytes of room, a new account is stopped at half: 524288 / 4000 gives 131 lines.
  EXPECT_EQ(PostUntilRefused(social, newcomer, kLine, kStart), kRoom / 2 / kLine);
  // The large sender goes on to three quarters of the room: 786432 / 4000 gives 196 lines, less
  // the 131 already there, so 65 are its own.
  EXPECT_EQ(PostUntilRefused(social, large, kLine, kStart), kRoom / 4 * 3 / kLine - kRoom / 2 / kLine);
  // Past that mark a sender is still accepted until its own lines reach `kLargeSender`, while even
  // ten bytes from the newcomer are refused.
  EXPECT_EQ(PostUntilRefused(social, small, kLine, kStart), server::kLargeSender / kLine);
  EXPECT_EQ(PostUntilRefused(social, newcomer, 10, kStart), 0);
}

// Purchases are the one record that a player's rate adds to for good, so each player's is kept to its latest.
TEST(ServerAccounts, KeepOnlyTheLatestPurchasesOfEachPlayer) {
  server::Database database(":memory:");
  server::Accounts accounts(database);
  const auto player = [&](const std::string& name) -> std::string {
    return accounts.Register({{"UniqueId", name}, {"Name", name}, {"HeadPic", "1"}, {"Email", ""}, {"UserType", 1}},
                             kStart)["GameId"];
  };
  const std::string ann = player("ann"), bob = player("bob");
  const auto purchases = [&](const std::string& of) {
    return database.First("SELECT count(*), min(goods) FROM purchases WHERE player = ?", {of})->values;
  };
  database.Transaction([&] {
    // Bob's purchase is the oldest of all, so a limit counted over all players together would drop
    // it first.
    accounts.RecordPurchase(bob, {{"Type", "2"}, {"Goodsid", "bob's"}}, kStart);
    for (int64_t i = 0; i < server::kPurchasesKept + 5; ++i) {
      // Padding to five digits makes the text order that `min(goods)` uses agree with the order of
      // recording. Five more than the limit are recorded, so 00000 to 00004 go and 00005 is the
      // smallest left.
      accounts.RecordPurchase(ann, {{"Type", "2"}, {"Goodsid", fmt::format("{:05}", i)}}, kStart);
    }
  });
  using Values = std::vector<std::variant<int64_t, std::string>>;
  EXPECT_EQ(purchases(ann), (Values{server::kPurchasesKept, std::string("00005")}));
  EXPECT_EQ(purchases(bob), (Values{int64_t{1}, std::string("bob's")}));
}

}  // namespace
