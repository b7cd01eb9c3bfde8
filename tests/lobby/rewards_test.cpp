/*
 * Tests how rewards are shown, granted and remembered: single rewards, reward lists, level-ups,
 * puzzle pieces and the notices of newly unlocked rooms. Each test notes the balances, shows one
 * or more popups, lets them be collected, closed or cut off, and compares the balances and the
 * number of callbacks. The common rule is that a reward is paid exactly once, whether the popup is
 * tapped twice, closed from outside or lost with the game. Popups of one kind queue up, so a test
 * works through them in the order in which they were requested.
 */
#include "bingo/navigation.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/history_records.h"
#include "data/player_global_data.h"
#include "data/puzzle_record.h"
#include "engine/base/application.h"
#include "lobby/new_theme_notice.h"
#include "lobby/puzzle_map.h"
#include "lobby/rewards/level_up.h"
#include "lobby/rewards/promised_rewards.h"
#include "lobby/rewards/puzzle_reward.h"
#include "lobby/rewards/reward_list_popup.h"
#include "lobby/rewards/reward_popup.h"
#include "support/child_process.h"
#include "support/content.h"
#include "support/journeys/lobby_journey.h"
#include "ui/overlay.h"

using BingoDataMannager::GetAllToolsCount;
using BingoDataMannager::playerNowkeyCount;
using testing::ElementsAre;

namespace {

int64_t Coins() { return PlayerGlobalData::PlayerCoinCount(); }
int64_t Diamonds() { return PlayerGlobalData::PlayerDiamonCount(); }

// The type is plain text, as in the tables, so a test can also pass a name that no item has.
RewardItem Item(const std::string& type, int count) {
  RewardItem item;
  item.type = type;
  item.count = count;
  return item;
}

class Rewards : public LobbyJourney {
 protected:
  void SetUp() override { BootToLobby(); }
  // Makes a callback that counts its calls, which shows whether each popup reported its end
  // exactly once.
  Action<> Count() {
    return [this] { ++calls; };
  }
  /// Once the popup has opened, so that both taps hit.
  void TapTwice(const std::string& path) {
    Step(1.1);
    Tap(path);
    Tap(path);
  }

  int calls = 0;
};

TEST_F(Rewards, SingleRewardsWaitTheirTurnAndEachIsGrantedOnLanding) {
  const int keys = playerNowkeyCount();
  const int64_t coins = Coins();
  // An amount of zero is dropped: no popup appears and the callback is not called, so four
  // requests give three calls.
  RewardMessageBox::ShowAndSendReward(ItemType::Diamond, 0, Count(), "nothing");
  RewardMessageBox::ShowAndSendReward(ItemType::Key, 3, Count(), "first");
  RewardMessageBox::ShowAndSendReward(ItemType::Coin, 12, Count(), "second");
  // The last argument turns off the granting. The popup is shown and reports back, but the 500
  // coins are not added.
  RewardMessageBox::ShowAndSendReward(ItemType::Coin, 500, Count(), "only shown", false);
  // Nobody has tapped yet, so neither the balance nor the number in the top bar may have changed,
  // although the popup is up.
  Step(2.4);
  EXPECT_EQ(playerNowkeyCount(), keys);
  EXPECT_EQ(TextOf("TopBar/Key/Count"), std::to_string(keys));
  for (const char* tip : {"first", "second", "only shown"}) {
    Until("Sure");
    EXPECT_EQ(TextOf("TipText"), tip);
    TapWhenReady("Sure");
    Step(1.2);
  }
  EXPECT_FALSE(IsShown("RewardMessageBox"));
  EXPECT_EQ(TextOf("TopBar/Key/Count"), std::to_string(keys + 3));
  EXPECT_EQ(Coins(), coins + 12);
  EXPECT_EQ(calls, 3);
}

TEST_F(Rewards, NothingIsLostWhenAPopupIsClosedFromOutside) {
  const int64_t coins = Coins(), diamonds = Diamonds();
  // Closes one popup while it is still opening and one after it has opened. Both must pay their 10
  // coins, hence the 20 below.
  for (const double shownFor : {0.2, 1.5}) {
    RewardMessageBox::ShowAndSendReward(ItemType::Coin, 10, Count());
    Step(shownFor);
    UIManager::instance().Close(UITypeDefine::RewardMessageBox);
  }
  PlazzRewardUICtrl::Show(50, nullptr, Count());
  TapTwice("PlazzRewardUI/Content/Collect");
  // Closing follows directly on the taps, while the diamonds are still on their way. The callback
  // has to come all the same, and the double tap must not repeat it.
  UIManager::instance().Close(UITypeDefine::PlazzRewardUI);
  Step(4);
  EXPECT_EQ(Coins(), coins + 20);
  EXPECT_EQ(Diamonds(), diamonds) << "the puzzle's diamonds are the caller's to grant";
  EXPECT_EQ(calls, 3);
}

TEST_F(Rewards, WhatWasOnShowAtAKillIsPaidOnceAtTheNextStart) {
  PlayerGlobalData::SetPlayerCurrentLevel(2);
  const int64_t coins = Coins() + 10 + 10 + 700;
  // The level was set first because the level-up reward is looked up for the player's current
  // level.
  const int64_t diamonds = Diamonds() + PlayerGlobalData::GetPlayerLevelUpdata()->rewardBet;
  for (int i = 0; i < 2; ++i) RewardMessageBox::ShowAndSendReward(ItemType::Coin, 10);
  Until("Sure");  // The first has been paid, and the second waits.
  DailyChanllengeRewardUI::ShowUI({Item("Coin", 700)}, "uncollected");
  PlayerLeveUpUICtrl::Show();
  Step(1);

  // This game is never stepped again, so its folder is as a kill would leave it.
  for (int start = 0; start < 2; ++start) {
    // A second process opens the same data folder, so it knows only what had been written to disk
    // by then.
    OtherPlayer again(Application::Get().persistentDataPath.filename());
    ReachLobby(again);
    const Json player = again.Command("player")["player"];
    EXPECT_EQ(player["coinCount"].AsLong(), coins);
    EXPECT_EQ(player["diamonCount"].AsLong(), diamonds);
  }
}

// The new level is saved at once; its rewards must be owed in that save, and not only once its popup has started.
TEST_F(Rewards, ALevelGainedAtAKillIsPaidAtTheNextStart) {
  PlayerGlobalData::SetPlayerCurrentLevel(2);
  // Gives exactly the experience that the next level needs, so the check below raises the level
  // from 2 to 3.
  PlayerGlobalData::SetPlayerXpNumber(PlayerGlobalData::levelUpNeedXp());
  const int64_t diamonds = Diamonds();
  PlayerGlobalData::CheckPlayerLevelUpAndDoThing([](bool) {});
  // Read after the level has risen, since the reward belongs to the new level. The diamonds were
  // noted before it, so none of this amount is in them yet.
  const int64_t owed = PlayerGlobalData::GetPlayerLevelUpdata()->rewardBet;

  // This game is never stepped again, so its folder is as a kill would leave it.
  OtherPlayer again(Application::Get().persistentDataPath.filename());
  ReachLobby(again);
  const Json player = again.Command("player")["player"];
  EXPECT_EQ(player["level"].AsInt(), 3);
  EXPECT_EQ(player["diamonCount"].AsLong(), diamonds + owed);
}

TEST_F(Rewards, OwedPiecesAndAPuzzlesDiamondsMarkTheRecordAndArePaidOnce) {
  using namespace PromisedRewards;
  const auto puzzle = PlazzRecoder::GetNowRecoder(GamePlayType::ClassBingo, 1, 0, 6);
  const int64_t diamonds = Diamonds();
  // Two debts on the same puzzle: the pieces with index 1 and 4 out of six, and 40 diamonds for
  // the whole picture.
  const std::vector<Owed> owed{Pieces(*puzzle, {1, 4}), PuzzleReward(*puzzle, 40)};
  Owe(owed);
  // As a kill between the record's write and the store's would leave it: the mark is made, and the debt stands.
  puzzle->UpdateLine(4, true, true);
  // Piece 4 is already marked when its debt is paid, and that must do no harm. The second round
  // finds nothing left, so the diamonds rise by 40 and not by 80.
  for (int lobby = 0; lobby < 2; ++lobby) PayAll();
  EXPECT_THAT(puzzle->plazzData, ElementsAre(false, true, false, false, true, false));
  EXPECT_TRUE(puzzle->isReward);
  EXPECT_EQ(Diamonds(), diamonds + 40);
}

TEST_F(Rewards, AListIsGrantedOnceAndClosesEvenWhenNothingCanFly) {
  const int64_t coins = Coins();
  const int powerUps = GetAllToolsCount();
  // An empty list opens no popup and makes no call, which is why only two calls are expected for
  // three requests.
  DailyChanllengeRewardUI::ShowUI({}, "empty", Count());
  DailyChanllengeRewardUI::ShowUI({Item("Coin", 700), Item("Power", 3)}, "first", Count());
  // None of these items can fly to the top bar, so the popup cannot wait for a landing before it
  // closes. The negative amount must not take a coin away either.
  DailyChanllengeRewardUI::ShowUI({Item("Xp", 5), Item("Unheard", 1), Item("Coin", -1)}, "second", Count());
  for (const char* tip : {"first", "second"}) {
    EXPECT_EQ(TextOf("BackGround/TipText"), tip);
    TapTwice("DailyChallengeRewardUI/Content/Collect");
    Step(3);
  }
  EXPECT_FALSE(IsShown("DailyChallengeRewardUI"));
  EXPECT_EQ(Coins(), coins + 700);
  EXPECT_EQ(GetAllToolsCount(), powerUps + 3);
  EXPECT_EQ(calls, 2);
}

TEST_F(Rewards, ALevelUpPaysBothLinesByTapByItselfAndWithoutATopBar) {
  // The second line may pay power-ups or keys, so both are added up and the test need not know
  // which it was.
  const auto extras = [] { return GetAllToolsCount() + playerNowkeyCount(); };
  for (const std::string way : {"tap", "wait", "no bar"}) {
    SCOPED_TRACE(way);
    // Closing the lobby takes away the top bar, and with it the target of the flying rewards. This
    // way comes last because the lobby is not opened again.
    if (way == "no bar") GameTypeMannager::instance().CloseDating();
    const int64_t diamonds = Diamonds();
    const int extrasBefore = extras();
    // Set back on every round, so that all three ways pay out the same level.
    PlayerGlobalData::SetPlayerCurrentLevel(2);
    PlayerLeveUpUICtrl::Show(Count());
    Until("RewardList");
    const int shown = std::stoi(TextOf("RewardList/#1"));
    if (way != "wait") TapTwice("Reward/Collect");
    // Long enough for the popup to collect by itself when nobody taps.
    Step(8);
    EXPECT_FALSE(IsShown("PlayerUpLevel"));
    EXPECT_EQ(Diamonds(), diamonds + PlayerGlobalData::GetPlayerLevelUpdata()->rewardBet);
    EXPECT_EQ(extras(), extrasBefore + shown);
  }
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(PlayerEventRcoder::GetEventsByType(PlayerEvent::LevelUp).size(), 3);
}

TEST_F(Rewards, APowerUpIsMarkedSoThatItIsNotTakenForACurrency) {
  const Ref<Object> line = BuildTemplate(R"(<Object extends="Prefabs/Lobby/_RewardLine"/>)");
  // One line is used for all the types, and marked types are followed by unmarked ones, so the
  // mark has to be switched off again as well as on.
  for (const auto& [type, isMarked] : {std::pair{ItemType::BetType, false},
                                       {ItemType::Diamond, false},
                                       {ItemType::DiamondTool, true},
                                       {ItemType::Coin, false},
                                       {ItemType::AutoSelect1, true},
                                       {ItemType::Key, false}}) {
    SCOPED_TRACE(ToString(type));
    Reward{type, 1}.ShowOn(line->Get<Image>("#0"), line->Get<Text>("#1"), "+");
    EXPECT_EQ(line->Child("PowerUp")->ActiveSelf(), isMarked);
  }
}

TEST_F(Rewards, UnlockedRoomsAreAnnouncedOnce) {
  // Level 9 unlocks the ninth classic room and level 10 the first themed one. Both wait until the
  // notice is checked, and one notice then covers the two.
  for (const int level : {9, 10}) {
    PlayerGlobalData::SetPlayerCurrentLevel(level);
    PlayerLeveUpUICtrl::Show();
    Step(8);
  }
  EXPECT_EQ(AccountDataManager::GetInt(SampleDataKey::HaveClassBingoOpenNewBigLevel), 9);
  EXPECT_EQ(AccountDataManager::GetInt(SampleDataKey::HaveSpecilBingoOpenNewBigLevel), 1);

  std::vector<int> outcomes;
  const auto check = [&] { TipHaveBigLevelOpenUICtrl::CheckHaveOpenBigLevel([&](int is) { outcomes.push_back(is); }); };
  check();
  Step(0.1);
  EXPECT_EQ(TextOf("TipText"), "You have unlocked Two new Themes");
  EXPECT_TRUE(IsShown("LevelIcons/#1/ClassBingo") && IsShown("LevelIcons/#2/SpecilBingo"));
  TapTwice("Resume");
  Step(1);
  check();
  // The callback receives 2 after a notice of two rooms and 100 when there is nothing to announce.
  // The double tap adds no further entry.
  EXPECT_THAT(outcomes, ElementsAre(2, 100));
}

TEST_F(Rewards, ThePuzzleMapShowsTheFinishedLevelsOnly) {
  for (const int level : {2, 5, 3}) PlazzRecoder::GetNowRecoder(GamePlayType::ClassBingo, level, 0, 6)->isReward = true;
  // Creates a record without finishing it. Level 7 must stay hidden, since having a record is not
  // enough.
  PlazzRecoder::GetNowRecoder(GamePlayType::ClassBingo, 7, 0, 6);
  Tap("Plazz");
  Until("LevelPlazz/#4");
  std::vector<int> shown;
  // Walks the levels in order, so the result is sorted although the records were made as 2, 5, 3.
  for (int level = 1; level <= 9; ++level) {
    if (IsShown("LevelPlazz/Level" + std::to_string(level))) shown.push_back(level);
  }
  EXPECT_THAT(shown, ElementsAre(2, 3, 5));
  TapWhenReady("PlazzHomeUI/Content/CloseButton");
  Step(3);
  EXPECT_FALSE(IsShown("PlazzHomeUI") || TipUIManagerCtrl::instance().inCloud);
}

TEST_F(Rewards, ANewPieceFliesOntoTheMapBeforeTheWayOnIsOffered) {
  GameTypeMannager::instance().CloseDating();
  Ref<PlazzHomeUICtrl> map;
  UIManager::instance().OpenUI<PlazzHomeUICtrl>(UITypeDefine::PlazzHomeUI, [&](auto opened) { map = opened; });
  // The piece for level 12 is the one on map object 9, so this is what the calls with 12 hide and
  // move.
  const Ref<Object> piece = map->GetLevelObj(9)->Child("flyobj");
  const Vec3 place = piece->Position();
  // Piece and buttons are hidden before the flight, so the piece is not seen in its place early
  // and the map cannot be left yet.
  map->HiddenFlyObj(12, true);
  EXPECT_FALSE(piece->ActiveSelf() || IsShown("CloseButton"));
  map->ShowFlyAniamtion(12, [map] { map->ShowButtons(); });
  Step(0.5);
  // Half a second in, the piece must be well away from its place. It is back within one unit when
  // the buttons appear, because the landing callback is what shows them.
  EXPECT_GT(glm::distance(piece->Position(), place), 50);
  Until("Contiune");
  EXPECT_LT(glm::distance(piece->Position(), place), 1);
  Step(0.6);
  Tap("Buttons/Lobby");
  Step(3);
  EXPECT_TRUE(IsShown("DaTing"));
  EXPECT_FALSE(IsShown("PlazzHomeUI") || TipUIManagerCtrl::instance().inCloud);
}

}  // namespace
