/*
 * Drives the leaderboard screen, its text formatters, the reward tip and the rank reward popups
 * against a scripted peer that plays the server. A test opens a screen or taps a tab, expects the
 * request which that sends, delivers a hand-made reply, and then reads the texts and visibility
 * that result. Time moves only through steps, so the order of taps, replies and steps decides what
 * each check sees.
 */
#include "lobby/leaderboard/leaderboard.h"

#include <fmt/core.h>

#include "data/tables/game_tables.h"
#include "lobby/leaderboard/board_row.h"
#include "lobby/leaderboard/rank_rewards.h"
#include "net/message_receiver.h"
#include "support/journeys/screen_sizes.h"
#include "support/journeys/social_journey.h"

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class Leaderboard : public SocialJourney {
 protected:
  /// Answers the screen's request with the players "p1" to "p4".
  void Answer(int type, int ownRank) {
    // The request must already be on its way when this is called. Opening the board asks for type
    // 1, and the Weekly and Monthly tabs ask for 2 and 3.
    EXPECT_EQ(peer.Expect(BingoNetPrt::GetRankList)["RankType"].AsInt(), type);
    Json players;
    // The players are added from the last rank to the first, so "p1" can only be in the first row
    // if the screen sorts them. The counts run from 86 for "p4" to 89 for "p1" and agree with the
    // ranks.
    for (int rank = 4; rank > 0; --rank) {
      const std::string id = "p" + std::to_string(rank);
      players.Add({{"GameId", id}, {"Name", id}, {"Rank", rank}, {"BingoCount", 90 - rank}, {"HeadPic", "2"}});
    }
    Deliver(BingoNetPrt::GetRankList, {{"Code", 1},
                                       {"RankType", type},
                                       {"UpdateTime", 600},
                                       {"Players", players},
                                       {"Self", {{"Rank", ownRank}, {"Score", -1}}}});
  }
};

TEST(LeaderboardTexts, RanksAndTimes) {
  // Shortened numbers are cut, not rounded: 2,500,000 gives "2M". Four digits still fit in full.
  for (const auto& [rank, text] : {std::pair{9999, "9999"}, {12345, "12K"}, {2'500'000, "2M"}}) {
    EXPECT_EQ(BesideTheLinePlayerCtrl::GetNumberString(rank), text);
  }
  // Only the two largest units are kept: 90061 s is 1 day, 1 hour, 1 minute and 1 second, and the
  // last two are dropped. Zero has a form of its own.
  for (const auto& [seconds, text] :
       {std::pair{0, "00:00"}, {59, "00 M,59 S"}, {3600, "01 H,00 M"}, {90061, "01 D,01 H"}}) {
    EXPECT_EQ(BesideTheLineListUICtrl::GetTimeString(seconds), text);
  }
}

TEST_F(Leaderboard, TheOwnRowIsAppendedPinnedOrLeftOutByItsRank) {
  // Five billion does not fit in 32 bits, so the own row's "5,000M" also checks that the count is
  // not narrowed on its way to the text.
  PlayerData::i().coinCount = 5'000'000'000;
  Load({User("p3")});
  Open(UITypeDefine::BesideTheListUI);
  // Rank 20 lies outside the four delivered players, so the own row comes fifth in the list. At
  // 12345 it is pinned as "MY" instead, and at -1 it appears in neither place.
  Answer(1, 20);
  EXPECT_EQ(TextOf("PlayerList/#1/Name"), "p1");
  EXPECT_TRUE(IsShown("#3/TopMark/Medal3") && IsShown("#3/IsFriends") && !IsShown("#3/Number"));
  EXPECT_TRUE(IsShown("#4/Number") && !IsShown("#4/TopMark") && !IsShown("#4/IsFriends"));
  EXPECT_EQ(TextOf("PlayerList/#5/Name"), "You");
  EXPECT_FALSE(IsShown("MY"));

  Tap("Buttons/Weekly");
  Answer(2, 12345);
  EXPECT_EQ(TextOf("MY/BigNumber"), "12K");
  EXPECT_EQ(TextOf("MY/Coin"), "5,000M");
  EXPECT_EQ(TextOf("MY/BingoCount"), "0");

  Tap("Buttons/Monthly");
  Answer(3, -1);
  EXPECT_FALSE(IsShown("MY") || IsShown("PlayerList/#5"));
}

TEST_F(Leaderboard, ABoardIsKeptForThreeMinutesWithItsCountdown) {
  const auto reopenAfter = [&](double seconds) {
    Tap("BesideTheLineListUI/Content/Close");
    Step(seconds);
    Open(UITypeDefine::BesideTheListUI);
  };
  Open(UITypeDefine::BesideTheListUI);
  Answer(1, -1);
  Step(30.5);
  reopenAfter(60);
  // The reply gave 600 s and 30.5 s passed with the board open, which leaves about 569.5 s or 09
  // M,29 S. The 60 s spent closed are not taken off the countdown.
  EXPECT_THAT(TextOf("RestInfo/Time"), testing::MatchesRegex("09 M,(29|30|31) S"));
  EXPECT_THAT(Sent(BingoNetPrt::GetRankList), IsEmpty());
  // The age of the kept board does include closed time: 30.5 + 60 = 90.5 s is still under three
  // minutes, but another 100 s makes 190.5 s and forces a new request.
  reopenAfter(100);
  EXPECT_THAT(Sent(BingoNetPrt::GetRankList), SizeIs(1));
}

TEST_F(Leaderboard, AProfileOpenedFromARowHidesTheBoardsRibbonAndCloseButton) {
  // A part of the board is hidden when the profile's frame covers it, or when the profile's own part covers it.
  const auto isHidden = [](const std::string& part) {
    // One rectangle covers another when its lower corner is no higher and its upper corner no
    // lower on both axes, with one pixel allowed for rounding.
    const auto covers = [](const Rect& over, const Rect& under) {
      constexpr float kPixel = 1;
      return glm::all(glm::lessThanEqual(over.min, under.min + kPixel)) &&
             glm::all(glm::greaterThanEqual(over.max, under.max - kPixel));
    };
    const Rect under = ScreenRectOf(*Shown("BesideTheLineListUI/Content/" + part));
    return covers(ScreenRectOf(*Shown("OtherDetailInfoNoPublicUI/Content")), under) ||
           covers(ScreenRectOf(*Shown("OtherDetailInfoNoPublicUI/Content/" + part)), under);
  };
  Object::Create("Receiver")->Add<MessageReciver>();
  for (const Vec2 size : kCheckedScreenSizes) {
    SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
    Scene::Get().SetScreenSize(size);
    Open(UITypeDefine::BesideTheListUI);
    // Board and profile are answered at the first size only. The later passes rely on both replies
    // being kept, so a pass that asked again would wait for an answer that does not come.
    if (size == kCheckedScreenSizes[0]) Answer(1, -1);
    TapWhenReady("PlayerList/#2/BackGround");
    if (size == kCheckedScreenSizes[0]) {
      EXPECT_EQ(peer.Expect(BingoNetPrt::GetPlayerDetail)["GameId"].Text(), "p2");
      Deliver(BingoNetPrt::GetPlayerDetail, {{"Code", 1}, {"Msgs", std::vector{User("p2"), Json{{"Level", 3}}}}});
    }
    Until("OtherDetailInfoNoPublicUI");
    Step(1);
    Shot(fmt::format("/tmp/look-layout/profile-{}x{}.png", size.x, size.y));
    EXPECT_TRUE(isHidden("Ribbon"));
    EXPECT_TRUE(isHidden("Close"));
    Tap("OtherDetailInfoNoPublicUI/Content/Close");
    TapWhenReady("BesideTheLineListUI/Content/Close");
    Step(1);
  }
}

TEST_F(Leaderboard, TheTipListsWhatTheTablePays) {
  Open(UITypeDefine::TopRewardTipUI);
  // Counts the rows seen for each type. A type's first row finds 0 and reads "Rank0", so every
  // type numbers its lines from the top, however the table mixes them.
  std::map<int, int> nextRow;
  for (const TopRewardData& row : TableDataMannager::instance().GetTableRowDatas<TopRewardData>()) {
    const std::string line = fmt::format("Rank{}/", nextRow[row.type]++);
    EXPECT_THAT(TextOf(line + "Ranks"), testing::EndsWith(std::to_string(row.rankmax)));
    for (const RewardItem& reward : row.rewards) {
      EXPECT_EQ(TextOf(fmt::format("{}Board{}/{}", line, row.type, reward.type)), std::to_string(reward.count));
    }
  }
  // Without this an empty table would pass, because the loop would have checked nothing.
  EXPECT_THAT(nextRow, SizeIs(3));
}

TEST_F(Leaderboard, RankRewardsComeInTurnPastARowWithoutRewardsAndOnceInARun) {
  const auto* weekly =
      TableDataMannager::instance().GetTableOneRowData<TopRewardData>([](auto& row) { return row.type == 2; });
  // The reply below ranks the player in all three periods. With its rewards emptied, the weekly
  // row must open no popup and must not hold up the monthly one behind it.
  const_cast<TopRewardData*>(weekly)->rewards.clear();
  RankRewardManager::instance().CheckGetRankReward();
  peer.Expect(BingoNetPrt::PlayerGetRankRward);
  Deliver(BingoNetPrt::PlayerGetRankRward,
          {{"Code", 1}, {"Msg", {{"Dailyrank", 2}, {"Weekrank", 1}, {"Monthrank", 50}}}});

  for (const char* title : {"Daily Top Reward", "Monthly Top Reward"}) {
    Until("DailyChallengeRewardUI");
    const Ref<Object> popup = Shown("DailyChallengeRewardUI");
    Step(1);
    EXPECT_THAT(Command("tree DailyChallengeRewardUI").Dump(), HasSubstr(title));
    Tap("DailyChallengeRewardUI/Content/Collect");
    // Both popups have the same name, so the first must be gone before the next Until, which could
    // otherwise match it. The wait ends after 100 steps of 0.1 s, or 10 s, at the latest.
    for (int step = 0; popup && step < 100; ++step) Step(0.1);
  }
  EXPECT_EQ(PlayerData::i().diamonCount, 300 + 70 + 120);
  RankRewardManager::instance().CheckGetRankReward();
  EXPECT_THAT(Sent(BingoNetPrt::PlayerGetRankRward), IsEmpty());
}

}  // namespace
