/*
 * Checks what is kept about a player, in memory, on disk and in step with a scripted game server.
 * The first tests change values, then drop the objects or reopen the stores, so that what they
 * read back must have come from storage. The number tests compare formatted texts alone and need
 * no account. The sync tests start from a logged-in player at version 5 and feed server replies
 * straight into the sync calls, while the peer receives what the game sends. Several compare
 * versions or totals that follow from that starting point, so a change to the fixture shifts their
 * expected numbers.
 */
#include "bingo/data/round_data.h"
#include "core/app_const.h"
#include "core/message_bus.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "data/player_sync.h"
#include "data/puzzle_record.h"
#include "engine/base/clock.h"
#include "engine/widgets/image.h"
#include "support/engine_test.h"
#include "support/scripted_peer.h"

using namespace std::chrono_literals;
using Global = PlayerGlobalData;

namespace {

class PlayerState : public testing::Test {
 protected:
  void SetUp() override { SwitchTo("ann"); }

  // Both stores are closed before either is opened for the new user. Called again for the same
  // user, it serves as a restart: what is read afterwards comes from what was saved.
  static void SwitchTo(const std::string& user) {
    AccountDataManager::Close();
    GameDataBaseManger::instance().Close();
    AccountDataManager::Init(user);
    GameDataBaseManger::instance().Init(user);
  }
};

TEST_F(PlayerState, TheRecordIsStoredInOrderAndWithoutTheLogin) {
  PlayerData::i().isLogin = true;
  // This is 2^53 + 1, the first whole number that a double cannot hold. A count that passed
  // through a double on its way to the text or back would end in 2, not 3.
  Global::SetPlayerCoinCount(9007199254740993);
  EXPECT_EQ(AccountDataManager::GetString("datakey_1"),
            R"({"uniqueId":"","gameId":"","inviteCode":"","invitePeople":"","inviteReward":0,"name":"","eamil":"",)"
            R"("heapicPath":"15","gender":1,"logintype":1,"firstLoginTime":"","coinCount":9007199254740993,)"
            R"("diamonCount":300,"level":1,"xpCount":0,"keyCount":10,"power":"","specilPass":0,"classPass":"",)"
            R"("viplevel":0,"vipXpCount":0,"isReoveAd":false,"version":1})");
  // Dropping the object makes the next reads load the stored record. The coins come back, while
  // the login, which the text above does not hold, is off again.
  PlayerData::Destroy();
  EXPECT_EQ(Global::PlayerCoinCount(), 9007199254740993);
  EXPECT_FALSE(PlayerData::i().isLogin);
}

TEST_F(PlayerState, NothingOfOneAccountReachesAnother) {
  Global::SetPlayerName("Ann");
  Global::SetPlayerIntoCurrentLevelTimes(3);
  EXPECT_EQ(AccountDataManager::GetString("datakey_21"), R"({"ClassBingo_1_-1":3})");

  SwitchTo("bob");
  // Saving at once would write Ann's name into Bob's store if her object had outlived the switch.
  PlayerData::Save();
  EXPECT_EQ(Global::PlayerName(), "");
  EXPECT_EQ(Global::playerIntoCurrentLevelTimes(), 0);

  // Going back shows that Bob's save did not land in Ann's store either.
  SwitchTo("ann");
  EXPECT_EQ(Global::PlayerName(), "Ann");
  EXPECT_EQ(Global::playerIntoCurrentLevelTimes(), 3);
}

TEST_F(PlayerState, ACurrencyStopsAtZeroAndPostsItsChange) {
  std::vector<int> posted;
  MessageManger::instance().AddEvent(ProjectMessage::DiamonCountChange, [&](int change) { posted.push_back(change); });
  // From the 300 diamonds of a new player this stops at 0, not -200, so adding 7 gives 7. The
  // message carries the requested -500, not the 300 really taken, and the second change, with
  // false, posts nothing.
  Global::ChangeDiamon(-500, true);
  Global::ChangeDiamon(7, false);
  StepFrames();
  EXPECT_EQ(Global::PlayerDiamonCount(), 7);
  EXPECT_EQ(posted, std::vector{-500});
}

TEST_F(PlayerState, HasANameAndAPictureToShow) {
  const std::string guest = Global::GetPlayerName();
  EXPECT_THAT(guest, testing::MatchesRegex("G_[1-9]{8}"));
  // A second call must return the same guest name, not draw another.
  EXPECT_EQ(Global::GetPlayerName(), guest);
  // The letter takes two bytes in UTF-8, so a cut that fell inside a character would show. This
  // name fits whole; the longer one below loses its end to three dots.
  Global::SetPlayerName("ééééééééééééé");
  EXPECT_EQ(Global::GetPlayerName(), "ééééééééééééé");
  Global::SetPlayerName("éééééééééééééé");
  EXPECT_EQ(Global::GetPlayerName(), "ééééééééééé...");

  const Ref<Image> image = BuildFromXml("<Object name='Head'/>")->Add<Image>();
  Global::SetHeadPicSprite(image);
  ASSERT_TRUE(image->sprite);
  // The picture of a new player is the "15" that the stored record holds as its default path.
  EXPECT_EQ(image->sprite->name, "15");
}

TEST_F(PlayerState, ALevelNeedsItsExperienceAndTheExtraCheck) {
  // One point short fails on experience; 50 points over still fails while the extra check returns
  // false. So the level is 1 until the last call, which has enough experience and no check to
  // refuse it.
  const int needed = Global::levelUpNeedXp();
  Global::SetPlayerXpNumber(needed - 1);
  Global::CheckPlayerLevelUpAndDoThing({});
  Global::SetPlayerXpNumber(needed + 50);
  Global::CheckPlayerLevelUpAndDoThing({}, [] { return false; });
  EXPECT_EQ(Global::PlayerCurrentLevel(), 1);
  // Complete experience fills half of the progress. A callback that reports 0.5 for the other
  // condition adds half of the other half: 0.5 + 0.25 = 0.75.
  EXPECT_EQ(Global::GetLevelProgress(), 0.5f);
  EXPECT_EQ(Global::GetLevelProgress(-1, 99, [] { return 0.5f; }), 0.75f);

  Global::CheckPlayerLevelUpAndDoThing({});
  // Read back from storage, the level is 2 and the experience 0: the 50 points above the need are
  // not carried over.
  PlayerData::Destroy();
  EXPECT_EQ(Global::PlayerCurrentLevel(), 2);
  EXPECT_EQ(Global::PlayerXpNumber(), 0);
}

TEST(NumberTexts, GroupScaleAndCut) {
  // The remaining times below are worked out from two readings of the clock, so real time passing
  // between them could shift a second.
  Clock::UseVirtualWall(Clock::WallNow());
  // Digits are cut, not rounded: 999999 gives 999.99K. Negative numbers get no commas, and a
  // fraction that is zero at the asked digits gives an empty text. In the times, 26 h less 54 min
  // 51 s leaves 25:05:09, shown as 01:05:09 because whole days are dropped; a time already past
  // stays at zero.
  const std::pair<std::string, const char*> cases[] = {
      {Global::GetMonoyString(1234567), "1,234,567"},
      {Global::GetMonoyString(999), "999"},
      {Global::GetMonoyString(100000), "100,000"},
      {Global::GetMonoyString(-1234), "-1234"},
      {Global::GetMoneyFloatUnit(1.25f, 2), ".25"},
      {Global::GetMoneyFloatUnit(3.004f, 2), ""},
      {Global::GetBigNumberString2(1000, 0), "1,000"},
      {Global::GetBigNumberString2(1500, 0), "1.5K"},
      {Global::GetBigNumberString2(999999, 0), "999.99K"},
      {Global::GetBigNumberString2(2340000, 0), "2.34M"},
      {Global::GetBigNumberString2(99999, 100000), "99,999"},
      {Global::GetBigNumberString(1500, "f2"), "1.50k"},
      {Global::GetGetMonoyStringByOther(123450, 100), "1,234.5"},
      {Global::GetShengYuTime(26h, DateTime::Now() - 54min - 51s), "01:05:09"},
      {Global::GetShengYuTime(1h, DateTime::Now() - 2h), "00:00:00"}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

// A logged-in player with a connected game server. Version 5 is what the tests measure against: 5
// from the server is a tie, 6 is newer.
class PlayerSync : public PlayerState {
 protected:
  void SetUp() override {
    // The stores must be open before the player's data is touched below.
    PlayerState::SetUp();
    AppConst::WebrServerPort = unheardWeb.second;
    peer.ConnectGame();
    PlayerData::i().Read({{"uniqueId", "ann"}, {"gameId", "42"}, {"version", 5}});
    // The login is not part of the stored record, so it is set on the live object and is lost when
    // that object is dropped.
    PlayerData::i().isLogin = true;
  }

  // Takes the next event off the peer, so callers must ask in the order of sending. The result
  // reads like "OpenTheme 2".
  std::string NextEvent() {
    const Json event = peer.Expect(BingoNetPrt::PlayerEventSync);
    return event["EventType"].Text() + " " + event["EventData"].Text();
  }

  ScriptedPeer peer;
  std::pair<int, int> unheardWeb = BindToLoopback();
  PlayerDataManager& sync = PlayerDataManager::instance();
};

TEST_F(PlayerSync, ATieOrAMissingVersionPushes) {
  AccountDataManager::SetInt("datakey_38", 4);
  // The server's single coin must lose in both cases: the push carries the local 10000, and the
  // version stays 5.
  for (const Json& detail : {Json{{"Version", 5}, {"Coin", 1}}, Json{{"Coin", 1}}}) {
    sync.SyncByVersion({}, detail);
    Json pushed = Json::Parse(peer.Next().text);
    // A new player's power-ups are seeded before the first push, not after it.
    EXPECT_EQ(pushed["Power"].Text(), PlayerData::i().power);
    EXPECT_EQ(Json::Parse(pushed["Power"].Text())["DiamondTool"].AsInt(), 3);
    // Power is a JSON text within the JSON and was compared above, so it is emptied to keep it out
    // of the exact text below.
    pushed.Set("Power", "");
    EXPECT_EQ(
        pushed.Dump(),
        R"({"Level":1,"Coin":10000,"Diamon":300,"Key":10,"Power":"","Classpass":"{\"nowPass\":4,\"small\":\"\"}",)"
        R"("Xpnumber":0,"Isreomvead":false,"Openthemes":2,"Cardsplayed":0,"Hoursbonus2":0,)"
        R"("Dailychallengebonus":0,"Completedpuzzles":0,"Publicinfo":true,"Allowaddfirend":true,"Version":5})");
  }
}

TEST_F(PlayerSync, ANewerVersionPullsWhatTheServerHasAndKeepsTheRest) {
  AccountDataManager::SetInt("datakey_38", 4);
  Global::SetPlayerName("Ann");
  EXPECT_TRUE(Global::GetPlayerSaveData("datakey_37", {}, GamePlayType::ClassBingo, 1, -1).IsNull());
  sync.SyncS2C_UserData({{"Invitecode", "abcdef"}, {"Name", nullptr}});
  // Version 6 beats 5, so the server's values are taken. A key count that is not a number leaves
  // the 10 keys, the absent diamonds stay 300, and a Classpass without nowPass leaves the stored
  // 4. The coins are beyond 32 bits on purpose.
  sync.SyncByVersion({}, {{"Version", 6},
                          {"Coin", 5000000000},
                          {"Key", "many"},
                          {"Openthemes", 9},
                          {"Likes", 3},
                          {"Classpass", Json{{"small", R"({"ClassBingo_1_-1":2})"}}.Dump()}});

  SwitchTo("ann");
  const PlayerData& player = PlayerData::i();
  EXPECT_EQ(std::tuple(player.version, player.coinCount, player.inviteCode), std::tuple(6, 5000000000, "abcdef"));
  EXPECT_EQ(std::tuple(player.keyCount, player.diamonCount, player.name), std::tuple(10, 300, "Ann"));
  const PlayerDeatilData& statistics = PlayerDeatilData::i();
  EXPECT_EQ(std::tuple(statistics.OpenThemeCount, statistics.Likes, statistics.Publicinfo), std::tuple(9, 3, true));
  EXPECT_EQ(AccountDataManager::GetInt("datakey_38"), 4);
  EXPECT_EQ(Global::GetPlayerSaveData("datakey_37", 0, GamePlayType::ClassBingo, 1, -1).AsInt(), 2);
}

TEST_F(PlayerSync, ALevelFromTheServerOrAFileIsHeldBetweenTheFirstAndTheHighest) {
  const int rows = static_cast<int>(Global::levelConfigs().size());
  // With a single row the limit on open levels would be 1 in every case, and the last check could
  // not tell a held value from a default.
  ASSERT_GT(rows, 1);
  struct Case {
    double level;
    int held;
  };
  // Converting a double outside the range of int is undefined in C++, so the limits must apply
  // before the conversion. The level itself may reach the top of int, while the open levels stop
  // at the number of configured rows.
  for (const auto& [level, held] :
       {Case{0, 1}, Case{-1, 1}, Case{-1e12, 1}, Case{3, 3}, Case{1e12, std::numeric_limits<int>::max()}}) {
    SCOPED_TRACE(level);
    PlayerData::i().Read({{"level", level}});
    EXPECT_EQ(Global::PlayerCurrentLevel(), held) << "from a file";
    sync.SyncS2C_UserDetail({{"Level", level}, {"Classpass", Json{{"nowPass", level}}.Dump()}});
    EXPECT_EQ(Global::PlayerCurrentLevel(), held) << "from the server";
    EXPECT_EQ(AccountDataManager::GetInt("datakey_38"), std::min(held, rows)) << "open levels from the server";
  }
}

TEST_F(PlayerSync, CountsFromTheServerOrAFileAreHeldAndSumsStopAtTheTop) {
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int64_t kMostCoins = std::numeric_limits<int64_t>::max();
  sync.SyncByVersion({}, {{"Version", 1e12},
                          {"Key", 5000000000},
                          {"Xpnumber", -7},
                          {"Coin", 1e30},
                          {"Diamon", -3},
                          {"Likes", 1e12},
                          {"Openthemes", kMost}});
  PlayerData& player = PlayerData::i();
  EXPECT_EQ(std::tuple(player.version, player.keyCount, player.xpCount, player.coinCount, player.diamonCount),
            std::tuple(kMost, kMost, 0, kMostCoins, 0));
  EXPECT_EQ(PlayerDeatilData::i().Likes, kMost);

  // With the counters already full, one more step would overflow a signed number. Keys, coins, the
  // version and the theme count must all stay where they are.
  BingoDataMannager::ChangeCountByType(ItemType::Key, 66);
  Global::ChanageCoin(240000, false);
  sync.SavePlayerEvent(PlayerEvent::OpenTheme, "2", false);
  sync.SavePlayerPlayRecoder(GamePlayType::ClassBingo, 1, 0, 4, 3, false);
  EXPECT_EQ(std::tuple(player.version, player.keyCount, player.coinCount), std::tuple(kMost, kMost, kMostCoins));
  EXPECT_EQ(PlayerDeatilData::i().OpenThemeCount, kMost);

  player.Read({{"keyCount", 1e12}, {"xpCount", 3000000000}, {"inviteReward", -2}, {"diamonCount", -1e30}});
  EXPECT_EQ(std::tuple(player.keyCount, player.xpCount, player.inviteReward, player.diamonCount),
            std::tuple(kMost, kMost, 0, 0));
}

TEST_F(PlayerSync, PuzzlesAreReplacedOnlyByPuzzles) {
  const auto puzzle = PlazzRecoder::GetNowRecoder(GamePlayType::ClassBingo, 1, 0, 4);
  // A copy taken before the piece is added: valid puzzle data that owns nothing, used below both
  // as a good replacement and as the start of a bad one.
  const std::string empty = *PlazzRecoder::GetPlazzData();
  puzzle->UpdateLine(0, true, true);
  // Looks the record up afresh at each call, so it sees the data after a replacement and not the
  // object held above.
  const auto owned = [] { return PlazzRecoder::GetRecoder(GamePlayType::ClassBingo, 1, 0)->nowGetPlazzCount(); };

  bool ended = false;
  // The end callback has to run on failure too, or whoever waits for the sync would wait forever.
  sync.Do_S2C_Sync({}, {}, [&] { ended = true; });  // The download fails.
  ASSERT_TRUE(StepUntil([&] { return ended; }));
  // A web page, a valid record with one byte too many, and nothing at all. Each must be refused
  // before the old data is touched, so the piece is still owned afterwards.
  for (const std::string& bad : {std::string("<html>Not found</html>"), empty + "x", std::string()}) {
    EXPECT_FALSE(PlazzRecoder::RestPlazzData("ann", bad));
  }
  EXPECT_EQ(owned(), 1);
  EXPECT_TRUE(PlazzRecoder::RestPlazzData("ann", empty));
  EXPECT_EQ(owned(), 0);
}

TEST_F(PlayerSync, EventsAndRoundsAreCountedRecordedAndReported) {
  sync.SavePlayerEvent(PlayerEvent::UsePower, "", false);
  sync.SavePlayerEvent(PlayerEvent::OpenTheme, "2", true);
  sync.SavePlayerEvent(PlayerEvent::CompletedPlazz, "{}", true);
  sync.SavePlayerPlayRecoder(GamePlayType::ClassBingo, 1, 0, 2, 0, true);
  sync.SavePlayerPlayRecoder(GamePlayType::ClassBingo, 1, 0, 4, 3, true);
  PlayerData::i().isLogin = false;
  // Asks to be reported, but the login is off by now, so nothing is sent.
  sync.SavePlayerEvent(PlayerEvent::LevelUp, "2", true);
  PlayerEventRcoder::InserBuySomeThing(2, "7");

  for (const char* sent :
       {"OpenTheme 2", "CompletedPlazz 1", "PlayARounderGame 2", "PlayARounderGame 4", "WinBingo 3"}) {
    EXPECT_EQ(NextEvent(), sent);
  }
  // The purchase goes out even without the login. Coming straight after the bingo event, it also
  // shows that the level-up sent nothing.
  EXPECT_EQ(peer.Next().text, R"({"Type":"2","Goodsid":"7"})");
  EXPECT_EQ(PlayerData::i().version, 11);
  const PlayerDeatilData& counts = PlayerDeatilData::i();
  // Themes start at 2 and the event adds its 2; the cards are 2 + 4 and the bingos 0 + 3. The
  // round without a bingo leaves no WinBingo event, hence the single one below.
  EXPECT_EQ(std::tuple(counts.OpenThemeCount, counts.Completedpuzzles, counts.Cardsplayed, counts.Totalbingos),
            std::tuple(4, 1, 6, 3));
  // The record keeps the event's own data, although the server was sent a count of 1.
  EXPECT_EQ(PlayerEventRcoder::GetEventsByType(PlayerEvent::CompletedPlazz).at(0)->data, "{}");
  EXPECT_EQ(PlayerEventRcoder::GetEventsByType(PlayerEvent::WinBingo).size(), 1u);
  EXPECT_EQ(PlayGameRecoder::GetAllDontAnsyToServerRecoder().size(), 2u);
}

}  // namespace
