/*
 * Floods the game with chat lines and likes from a scripted peer, then checks what is left in the
 * chat records, the chat file, the like count and the frame time. Chat and Like send a whole burst
 * and end in Settle, which steps the game until a marker sent last has arrived, so a check that
 * follows a burst sees its full effect. Packages take their ids from one counter, which lets a
 * test repeat an id on purpose.
 */
#include <fmt/core.h>

#include <filesystem>

#include "core/catalogues/constants.h"
#include "core/catalogues/screen_keys.h"
#include "data/account_data.h"
#include "net/network_manager.h"
#include "social/chat_records.h"
#include "social/friends.h"
#include "social/friends_receiver.h"
#include "social/player_messages.h"
#include "support/journeys/social_journey.h"

using namespace ConstDefine;

namespace {

/// Another player writes and likes as fast as the link allows.
class MessageBurst : public SocialJourney {
 protected:
  void Chat(const std::string& sender, int lines, const std::string& text) {
    for (int line = 0; line < lines; ++line) {
      peer.Send(BingoNetPrt::PlayerMessage,
                {{"Code", 1}, {"Msg", Package(++m_Id, sender, OnlyRead, ChatMessage, text)}});
    }
    Settle();
  }

  // A like is two packets, the like itself and a message package that names the sender, so 30
  // likes put 60 packets on the link.
  void Like(const std::string& sender, int times) {
    for (int like = 0; like < times; ++like) {
      peer.Send(BingoNetPrt::LikeOtherPlayer, Json::Object());
      peer.Send(BingoNetPrt::PlayerMessage, {{"Code", 1}, {"Msg", Package(++m_Id, sender, OnlyRead, LikeMessage)}});
    }
    Settle();
  }

  /// Runs the game's frames until it has taken all that was sent, and the bus events that they caused.
  void Settle() {
    constexpr int kMarker = 9997;
    const auto arrived = std::make_shared<bool>(false);
    // The marker follows the burst on the same link, so once it arrives all that was sent before
    // it has arrived too. The handler holds its own share of the flag, which therefore lives as
    // long as the handler does.
    NetworkManager::instance().AddStringEvent(kMarker, [arrived](int, const std::string&) { *arrived = true; });
    peer.Send(kMarker, nullptr);
    // The cap of 100,000 frames keeps a lost marker from hanging the test.
    for (int frame = 0; frame < 100'000 && !*arrived; ++frame) {
      Command("step 0.033");
      Sent();  // Reads the game's answers, so that its link never waits on the peer.
    }
    NetworkManager::instance().RemoveStringEvent(kMarker);
    Command("step 1");
  }

  static int LinesFrom(const std::string& sender) {
    const auto records = ChatMeesageRecder::GetAllChatMessage();
    return static_cast<int>(
        std::ranges::count(records, sender, [](const auto& record) { return record->sendgameId(); }));
  }

  // Throws if the file does not exist, so some chat must have been stored before the call.
  static uintmax_t ChatFileBytes() {
    return std::filesystem::file_size(GameDataBaseManger::instance().dataBaseFileDir() +
                                      ChatMeesageRecder::dataBaseName);
  }

  // Raised before each use, so the first id is 1 and no two new packages of a test share one.
  int m_Id = 0;
};

TEST_F(MessageBurst, AFloodKeepsTheChatBoundedAndALikeCountsOncePerPlayerADay) {
  Load({});
  Chat("ann", 2, "hi");
  // The text is 1001 letters and then an emoji, so a cut at 1000 leaves letters only, whether
  // bytes or characters are counted.
  Chat("eve", 120, std::string(1001, 'x') + "🎉");
  Chat("ann", 1, "bye");
  EXPECT_LE(LinesFrom("eve"), 2 * ChatMeesageRecder::kMostKeptOfOne);
  EXPECT_EQ(LinesFrom("ann"), 3) << "one sender pushes out only his own lines";
  const auto records = ChatMeesageRecder::GetAllChatMessage();
  EXPECT_EQ(records.back()->content, "bye");
  // Ann's two early lines hold places 0 and 1, so place 2 is the oldest line of eve's that was
  // kept.
  EXPECT_EQ(records.at(2)->content, std::string(1000, 'x'));
  // Allows 1100 bytes a line: 1000 for the longest text and 100 for the rest of the record.
  EXPECT_LE(ChatFileBytes(), 2 * ChatMeesageRecder::kMostKeptOfOne * 1100);

  const int likes = PlayerDeatilData::i().Likes;
  Like("eve", 30);
  Like("ann", 1);
  EXPECT_EQ(PlayerDeatilData::i().Likes, likes + 2);
  EXPECT_EQ(PlayerMsgManger::instance().GetMessageCount(), 2) << "one like of each waits for an Ok";

  // Kept in a variable because the same package, id included, arrives twice: now, and again in
  // Load after the account has been closed and reopened. Neither may add to the two likes already
  // counted.
  const Json repeated = Package(++m_Id, "eve", OnlyRead, LikeMessage);
  Push(repeated);
  AccountDataManager::Close();
  AccountDataManager::Init("tester");
  PlayerData::i().isLogin = true;
  Load({}, {repeated});
  EXPECT_EQ(PlayerDeatilData::i().Likes, likes + 2) << "the same day, and the same message again";
  Command("clock 86400");
  Like("eve", 1);
  EXPECT_EQ(PlayerDeatilData::i().Likes, likes + 3) << "the next day";

  // Ann has not liked since the first day, so the once-a-day rule cannot be what holds the count
  // here; only the limit of int can.
  PlayerDeatilData::i().Likes = std::numeric_limits<int>::max();
  Command("clock 86400");
  Like("ann", 1);
  EXPECT_EQ(PlayerDeatilData::i().Likes, std::numeric_limits<int>::max()) << "a like at the top of the count";
}

TEST_F(MessageBurst, AFriendsLinesOutlastStrangersWritingAsFastAsTheyMay) {
  for (const bool friendsFailFirst : {false, true}) {
    SCOPED_TRACE(friendsFailFirst ? "while the friend list is unknown" : "with the friend list");
    // Both passes run in one test, so the stored chat and the friend list are cleared before each.
    GameDataBaseManger::instance().DeleteData<ChatMeesageRecder>(ChatMeesageRecder::dataBaseName);
    FriendsManager::instance().Clearn();
    FriendsMessageReciver::instance().UpdateFriendsList();
    peer.Expect(BingoNetPrt::GetPlayerFriends);
    // Code 0 makes the request fail, so the strangers' 13 * 45 = 585 lines arrive while the game
    // cannot tell that ann is a friend.
    if (friendsFailFirst) peer.Send(BingoNetPrt::GetPlayerFriends, {{"Code", 0}});
    if (!friendsFailFirst) peer.Send(BingoNetPrt::GetPlayerFriends, {{"Code", 1}, {"Msg", std::vector{User("ann")}}});
    Chat("ann", 2, "hello");
    // Each stranger within the server's chat rate, and all of them far over the file's limit.
    for (int stranger = 0; stranger < 13; ++stranger) Chat("eve" + std::to_string(stranger), 45, "spam");
    if (friendsFailFirst) {
      EXPECT_EQ(LinesFrom("ann"), 2);
      // The list arrives late, and 50 more lines follow so that the records are also put under
      // pressure once ann is known as a friend.
      peer.Send(BingoNetPrt::GetPlayerFriends, {{"Code", 1}, {"Msg", std::vector{User("ann")}}});
      Chat("eve0", 50, "spam");
    }
    EXPECT_EQ(LinesFrom("ann"), 2);
    // The 50 lines of slack let the records run somewhat over kMostKept between trims.
    EXPECT_LE(ChatMeesageRecder::GetAllChatMessage().size(), ChatMeesageRecder::kMostKept + 50);
    EXPECT_EQ(ChatMeesageRecder::GetAllChatMessage().back()->content, "spam") << "the newest of the strangers' stay";
  }
}

// For a person, with the rest of the benchmark:
//     lumenfold-tests --gtest_also_run_disabled_tests --gtest_filter='*Benchmark'
TEST_F(MessageBurst, DISABLED_AStrangersChatAndLikesBenchmark) {
  constexpr int kMessages = 3000;
  // Half a frame at 30 frames a second, for all else that a frame does.
  constexpr double kFrameLimitMs = 16;
  Load({});
  Open(UITypeDefine::FriendsUI);
  fmt::print("  {:<28}{:>12}{:>12}{:>10}{:>10}{:>10}{:>10}\n", "3000 messages, one sender", "CPU p99 ms", "CPU max ms",
             "p99 ms", "max ms", "RSS MiB", "file KiB");
  for (const char* tab : {"Chat", "Message"}) {
    Tap(std::string("Buttons/") + tab);
    Command("stats");
    // The string_view makes this compare the text; two plain char pointers would compare
    // addresses.
    tab == std::string_view("Chat") ? Chat("eve", kMessages, std::string(1000, 'x')) : Like("eve", kMessages);
    const Json stats = Command("stats");
    fmt::print("  {:<28}{:>12.1f}{:>12.1f}{:>10.1f}{:>10.1f}{:>10.0f}{:>10}\n",
               tab == std::string_view("Chat") ? "chat lines" : "likes", stats["cpu"]["frameMs"]["p99"].AsDouble(),
               stats["cpu"]["frameMs"]["max"].AsDouble(), stats["frameMs"]["p99"].AsDouble(),
               stats["frameMs"]["max"].AsDouble(), stats["rssMiB"].AsDouble(), ChatFileBytes() / 1024);
    // Only the longest CPU time of a frame can fail the benchmark; the other columns are for
    // reading.
    EXPECT_LE(stats["cpu"]["frameMs"]["max"].AsDouble(), kFrameLimitMs) << tab;
  }
}

}  // namespace
