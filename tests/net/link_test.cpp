/*
 * Runs the TCP link, its heartbeat and the datagram client against sockets on the loopback
 * address. Most tests connect a scripted peer, send or queue messages, and then step frames,
 * because listeners run during a frame and not at the moment the bytes arrive. Listeners write
 * into `heard`, and the bus events for connect, disconnect and failed connect feed three counters,
 * so a test can check both what was delivered and what the link reported about itself.
 */
#include <netinet/in.h>
#include <sys/socket.h>

#include <random>

#include "core/app_const.h"
#include "core/message_bus.h"
#include "data/account_data.h"
#include "data/cache_data.h"
#include "data/player_data.h"
#include "engine/base/application.h"
#include "engine/base/console.h"
#include "net/heartbeat.h"
#include "net/message_receiver.h"
#include "net/network_manager.h"
#include "net/udp_client.h"
#include "net/wire.h"
#include "support/engine_test.h"
#include "support/hex.h"
#include "support/scripted_peer.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Link : public testing::Test {
 protected:
  void SetUp() override {
    AppConst::IsOpenLog = false;
    MessageManger& bus = MessageManger::instance();
    bus.AddEvent(ProjectMessage::OnNetWorkConnect, [this] { ++connects; });
    bus.AddEvent(ProjectMessage::OnNetWorkDisConnect, [this] { ++disconnects; });
    bus.AddEvent(ProjectMessage::OnNetWorkConnectError, [this] { ++connectErrors; });
  }

  NetworkManager::Listener Note(const std::string& prefix = "") {
    return [this, prefix](int, const std::string& text) { heard.push_back(prefix + text); };
  }

  // Puts the player's ids in place without any exchange with the server. The reconnect test
  // expects these same two values, "42" and "secret", in the announcement.
  void LogIn() {
    SingletonHolder()->Add<MessageReciver>();
    AccountDataManager::Init("secret");
    PlayerData::i().Read({{"uniqueId", "secret"}, {"gameId", "42"}});
    PlayerData::i().isLogin = true;
  }

  ScriptedPeer peer;
  NetworkManager& link = NetworkManager::instance();
  std::vector<std::string> heard;
  int connects = 0;
  int disconnects = 0;
  int connectErrors = 0;
};

ByteBuffer Received(const std::string& text) {
  ByteBuffer payload(TextPayload(0, text).ToBytes());
  // Reads off the leading id, because AddMessage gets the id as its own argument and a payload
  // that starts at the kind byte.
  payload.ReadShort();
  return payload;
}

TEST_F(Link, CarriesMessagesOfEverySizeBothWaysInOrder) {
  peer.ConnectGame();
  const std::vector<std::string> texts = {"", std::string(kMaxMessageText, 'x'), "é"};
  // The first text the peer reads below is the empty one, which proves that no part of this
  // oversized message reached the wire.
  link.SendStringMessage(6, std::string(kMaxMessageText + 1, 'x'));  // Refused.
  for (const std::string& text : texts) link.SendStringMessage(6, text);
  for (const std::string& text : texts) EXPECT_EQ(peer.Next().text, text);

  link.AddStringEvent(9, Note());
  for (const std::string& text : texts) peer.connection->SendBytes(TextFrame(9, text));
  peer.Settle();
  EXPECT_EQ(heard, texts);
}

TEST_F(Link, DeliversTenMessagesAFrameAndNoHeartbeats) {
  link.AddStringEvent(9, Note());
  link.AddStringEvent(BingoNetPrt::HeartBet, Note());
  // The heartbeat is queued first and has a listener, yet ten numbered messages are still heard in
  // the first frame: it is neither passed on nor counted among the ten. The remaining two follow
  // in the second frame.
  NetworkManager::AddMessage(BingoNetPrt::HeartBet, Received(""));
  for (int i = 1; i <= 12; ++i) NetworkManager::AddMessage(9, Received(std::to_string(i)));
  StepFrames();
  EXPECT_EQ(heard.size(), 10u);
  StepFrames();
  EXPECT_EQ(heard.size(), 12u);
  EXPECT_EQ(heard.back(), "12");
}

TEST_F(Link, CallsTheLivingListenersLastFirstWhateverTheyDo) {
  const Ref<Object> owner = BuildFromXml("<Object name='Screen'/>");
  // Kept in a variable because the removal below has to name the same listener that was added.
  const NetworkManager::Listener removed = Note("removed");
  link.AddStringEvent(9, Note("first"));
  link.AddStringEvent(9, Note("owned"), owner);
  link.AddStringEvent(9, removed);
  // Changes the list in the middle of a delivery and then throws. The call order is "last", this
  // one, "first": the removed listener is skipped at once, "late" has to wait for another message,
  // and the exception ends up among the guarded errors without stopping the round.
  link.AddStringEvent(9, [&](int, const std::string&) {
    link.RemoveStringEvent(9, removed);
    link.AddStringEvent(9, Note("late"));
    throw std::runtime_error("broken listener");
  });
  link.AddStringEvent(9, Note("last"));
  owner->Destroy();

  NetworkManager::AddMessage(9, Received(""));
  StepFrames();
  EXPECT_THAT(heard, ElementsAre("last", "first"));
  EXPECT_THAT(TakeGuardedErrors(), ElementsAre(HasSubstr("broken listener")));
}

TEST_F(Link, AMessageSentWhileDownIsLostButStartsAConnect) {
  AppConst::ServerIp = "127.0.0.1";
  AppConst::ServerPort = peer.port;
  // While the network is unreachable, a send neither tries to connect nor counts as a failed
  // connect.
  Application::Get().networkReachable = false;
  link.SendStringMessage(6, "offline");
  StepFrames(3);
  EXPECT_EQ(peer.TryAccept(), nullptr);
  EXPECT_EQ(connectErrors, 0);

  Application::Get().networkReachable = true;
  // This send opens the connection but is not kept for it, so the first text the peer reads is
  // "sent".
  link.SendStringMessage(6, "lost");
  peer.Accept();
  link.SendStringMessage(6, "sent");
  EXPECT_EQ(peer.Next().text, "sent");
}

TEST_F(Link, AReplacedConnectionIsClosedWithoutAnEvent) {
  peer.ConnectGame();
  // Moved out so that the peer can hold the second connection while the test still watches the
  // first one close.
  const auto first = std::move(peer.connection);
  peer.ConnectGame();
  EXPECT_TRUE(StepUntil([&] { return first->closed.load(); }));
  EXPECT_EQ(connects, 2);
  EXPECT_EQ(disconnects, 0);
}

TEST_F(Link, GarbageCostsAtMostTheConnection) {
  LogIn();
  // Leaves the message receiver from LogIn in place, but with the player logged out.
  PlayerData::i().isLogin = false;
  peer.ConnectGame();
  link.AddStringEvent(9, Note());
  link.AddBinaryEvent(9, Note("bytes:"));
  // A body cut short, no kind, an unknown kind, a forged disconnect, and then sound bytes.
  for (const char* payload : {"09 00 00 05 00 61", "09 00", "09 00 07 00 00", "68 00 00 00 00", "09 00 01 01 00 62"}) {
    // Only the last payload is well formed for a listener: id 9, kind 1, length 1, then 0x62,
    // which is heard as "bytes:b". The others are dropped and the connection stays up.
    peer.connection->SendBytes(Framed(Hex(payload)));
  }
  peer.Settle();
  EXPECT_THAT(heard, ElementsAre("bytes:b"));
  EXPECT_EQ(disconnects, 0);

  // The fixed seed gives the same noise on each run: 100 well-framed texts of 0 to 39 random
  // bytes, under ids 0 to 24.
  std::mt19937 random(1);
  for (int i = 0; i < 100; ++i) {
    std::string noise(random() % 40, '\0');
    std::ranges::generate(noise, std::ref(random));
    peer.connection->SendBytes(TextFrame(random() % 25, noise));
  }
  // The length says one byte while an id takes two. Unlike the bad payloads above, this ends the
  // connection, with exactly one disconnect event.
  peer.connection->SendBytes(Hex("01 00 09"));  // Too short to hold an id.
  EXPECT_TRUE(StepUntil([&] { return disconnects == 1 && peer.connection->closed; }));
}

TEST_F(Link, TheHeartbeatKeepsALiveConnectionByRealTime) {
  HeartBetManager::instance().heartBetInterval = 20ms;
  peer.ConnectGame();
  // The heartbeat goes by real time, so a minute of stepped frames must not be taken for a minute
  // of silence.
  StepSeconds(60);
  EXPECT_TRUE(StepUntil([&] { return peer.connection->heartbeats >= 5; }));
  EXPECT_EQ(disconnects, 0);
}

TEST_F(Link, TheHeartbeatClosesAConnectionWithoutHeartbeatReplies) {
  HeartBetManager::instance().heartBetInterval = 50ms;
  HeartBetManager::instance().serverInteval = 1s;
  peer.answersHeartbeats = false;
  peer.ConnectGame();
  EXPECT_EQ(peer.Next().id, BingoNetPrt::HeartBet);
  EXPECT_TRUE(StepUntil([&] {
    // Keeps traffic flowing during the wait, so the close can only come from the unanswered
    // heartbeats.
    peer.Send(9, nullptr);  // Other messages are no sign of life.
    return disconnects == 1 && peer.connection->closed;
  }));

  // The heartbeat has to start again on the next connection after it has closed one.
  peer.answersHeartbeats = true;
  peer.ConnectGame();
  EXPECT_TRUE(StepUntil([&] { return peer.connection->heartbeats > 0; }));
}

TEST_F(Link, ReconnectsThreeSecondsAfterADisconnectAndAnnouncesThePlayer) {
  peer.ConnectGame();
  LogIn();
  peer.Hangup();
  ASSERT_TRUE(StepUntil([&] { return disconnects == 1; }));
  // Stops 0.2 seconds short of the delay, where no attempt may have been made yet; Accept then
  // waits for the real one.
  StepSeconds(2.8);
  EXPECT_EQ(peer.TryAccept(), nullptr);
  peer.Accept();
  EXPECT_EQ(peer.Expect(BingoNetPrt::ReConnectServer), (Json{{"GameId", "42"}, {"UniqueId", "secret"}}));
}

TEST_F(Link, AFailedReconnectIsNotRepeated) {
  peer.ConnectGame();
  LogIn();
  // The socket is bound but does not listen, so it holds the port while a connect to it fails.
  const auto [unheard, port] = BindToLoopback();
  AppConst::ServerPort = port;
  peer.Hangup();
  ASSERT_TRUE(StepUntil([&] { return connectErrors == 1; }));
  // Points back to the listening peer, so that a second attempt would succeed and show up in
  // connected().
  AppConst::ServerPort = peer.port;
  StepSeconds(30);
  EXPECT_FALSE(StepUntil([&] { return link.connected(); }, 0.2));
  close(unheard);
}

TEST_F(Link, ReactsToInvitesDetailsAndAForcedLogout) {
  LogIn();
  peer.ConnectGame();
  MessageManger::instance().AddEvent(ProjectMessage::HaveInviteMessage, [&] { heard.push_back("invite"); });
  MessageManger::instance().AddEvent(ProjectMessage::ReceivePlayerDetailMessage,
                                     [&](const Json& reply) { heard.push_back(reply["Msgs"][0]["Gameid"].Text()); });
  // The second entry is an empty object, so the handling of details has to cope with an entry that
  // has no "Gameid".
  const Json detail{{"Code", 1}, {"Msgs", std::vector{Json{{"Gameid", "7"}}, Json::Object()}}};
  // Replies with code 0 must leave no trace in `heard`, which ends up with just the invite and the
  // detail.
  for (const int id : {4, 7, 22}) peer.Send(id, {{"Code", 0}});
  peer.Send(BingoNetPrt::GetInivtReward, {{"Code", 1}});
  peer.Send(BingoNetPrt::GetPlayerDetail, detail);
  peer.Settle();
  EXPECT_THAT(heard, ElementsAre("invite", "7"));
  EXPECT_EQ(PlayerData::i().inviteReward, 1);
  EXPECT_EQ(CacheDataManager::instance().GetCacheObj<std::string>("playerDeatil_7"), detail.Dump());
  EXPECT_TRUE(PlayerData::i().isLogin);

  peer.Send(BingoNetPrt::ForceOfflinePlayer, {{"Code", 1}});
  peer.Settle();
  EXPECT_FALSE(PlayerData::i().isLogin);
}

TEST_F(Link, TheLogNeverShowsTheLoginSecret) {
  AppConst::IsOpenLog = true;
  // Static because the hook below captures nothing and could not reach a local queue.
  static LockedQueue<std::string> lines;
  Console::SetHook([](LogType, const std::string& text) { lines.Push(text); });
  peer.ConnectGame();
  // The first value holds an escaped quote. A mask that stopped at that quote would leave `cret`
  // in the log, which is why the last check looks for "cret" and not for the whole word.
  link.SendStringMessage(1, R"({"UniqueId":"se\"cret","GustUniqueId" : "secret","Name":"Ann"})");
  peer.Send(2, {{"Msgs", std::vector{Json{{"Uniqueid", "secret"}}, Json{{"Uniqueid", "secret"}}}}});
  peer.Settle();

  std::string log;
  while (const auto line = lines.Pop()) log += *line;
  EXPECT_THAT(log, HasSubstr(R"({"UniqueId":"***","GustUniqueId" : "***","Name":"Ann"})"));
  EXPECT_THAT(log, HasSubstr("recive StringMessage 2"));
  EXPECT_THAT(log, testing::Not(HasSubstr("cret")));
}

TEST_F(Link, DatagramsCarryTextsOfKindOne) {
  const int server = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
  auto* const anyAddress = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(server, anyAddress, size), 0);
  getsockname(server, anyAddress, &size);

  const auto datagrams = SingletonHolder()->Add<UdpNetWorkManager>();
  datagrams->Init("127.0.0.1", ntohs(address.sin_port));
  datagrams->AddStringEvent(9, Note());
  // A second listener for the same id is not called here: one valid reply gives "hi" once and no
  // "secondhi".
  datagrams->AddStringEvent(9, Note("second"));
  datagrams->SendStringMessage(9, "hi");
  std::string sent(64, '\0');
  // Also stores the client's address in `address`, which the replies below are sent to.
  sent.resize(recvfrom(server, sent.data(), sent.size(), 0, anyAddress, &size));
  // Id 9, kind 1, length 2, "hi". Unlike a frame on the stream, a datagram has no length in front.
  EXPECT_EQ(sent, Hex("09 00 01 02 00 68 69"));

  // In order: half an id, a body of 9 bytes that is not there, kind 2, and the client's own
  // datagram sent back. Only the last may be heard.
  for (const std::string& reply : {Hex("09"), Hex("09 00 01 09 00"), Hex("09 00 02 01 00 61"), sent}) {
    sendto(server, reply.data(), reply.size(), 0, anyAddress, size);
  }
  ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
  EXPECT_THAT(heard, ElementsAre("hi"));
  close(server);
}

}  // namespace
