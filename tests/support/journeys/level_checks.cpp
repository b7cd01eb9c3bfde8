/*
 * Plays every level case through the real game: whole visits from the lobby to the results, seeded
 * rounds that compare each card's outcome with its plan, and monkey runs offline and against a
 * local server. Visits enter through the lobby and come back through the results or FindWayHome,
 * while the seeded rounds open and close their rooms directly.
 */
#include "support/journeys/level_checks.h"

#include <fmt/core.h>

#include "data/player_global_data.h"
#include "engine/base/random.h"
#include "support/journeys/way_home.h"
#include "support/local_server.h"

namespace {

constexpr int kFastestCalls = 5;

int PlaceInLobby(const LevelCase& level) { return PlayerGlobalData::GetLevelConfig(level.level, level.type)->id; }

}  // namespace

void EveryLevel::EnterWith(int cards) { EnterLevel(PlaceInLobby(GetParam()), cards); }

void EveryLevel::LeaveThroughResults() {
  // Looks once per second of game time, for up to 120 s, and cancels any box in the way. If the
  // button never comes, the tap below fails the test.
  for (int second = 0; second < 120 && !IsShown("Buttons/Lobby"); ++second) {
    if (IsShown("Box/Cancel")) Tap("Box/Cancel");
    Step(1);
  }
  TapWhenReady("Buttons/Lobby");
  Until("ClassLevelList");
  Step(2);
}

void EveryLevel::DaubAllBalls() {
  for (const int number : room().systemCallNumber()) {
    // Asked again for each number, so a card that has stopped playing gets no more daubs.
    for (const Card& card : room().GetBingoPanelCtrlsByState(BingoPanelState::Playing)) {
      const Cell node = card->GetNodeByNumber(number);
      // A card without the number gives no node, and a selected node is not selected twice.
      if (node && !node->IsSelected()) card->onSelectNumber(card, node, SelectType::PowerUp);
    }
  }
}

TEST_P(EveryLevel, IsPlayedFromTheLobbyToTheResults) {
  BootToLobby(30);
  PlayerGlobalData::SetPlayerDiamonCount(1000);
  BingoDataMannager::SetSystemyCallNumberSpeedLevel(kFastestCalls);
  for (const int cards : {2, 8}) {
    SCOPED_TRACE(fmt::format("{} cards", cards));
    EnterWith(cards);
    EXPECT_EQ(BingoDataMannager::CardCount, cards);
    EXPECT_EQ(PlayerGlobalData::gameNowPlayTypeLevel, GetParam().level);
    PlayByHand();
    FinishRound();
    LeaveThroughResults();
  }
  // One for each pass of the loop, with 2 and with 8 cards.
  EXPECT_EQ(PlayerGlobalData::nowTimeIntoGamePlayTimes, 2);
}

TEST_P(EveryLevel, CardsWinOrLoseAsPlanned) {
  constexpr int kRounds = 10;
  constexpr double kChainReactions = 4;
  int wins = 0;
  for (int seed = 1; seed <= kRounds; ++seed) {
    PlanCards({1, 0, 1, 0, 0, 1, 0, 1});
    // Set before the room opens, so a failure can be repeated from the seed in its message.
    Random::Seed(seed);
    OpenRoom(GetParam().type, GetParam().level, 8);
    AwaitFirstBall();
    DaubAllBalls();
    // Gives what the daubs set off 4 s to play out before the bingos are counted.
    Step(kChainReactions);
    for (const Card& card : room().cards()) {
      const bool won = card->bingoCount() > 0, planned = card->targetBingoCount > 0;
      // Counted before upsets are skipped, so a card that won against its plan adds to the total.
      wins += won;
      if (won != planned && GetParam().isFairUpset && GetParam().isFairUpset(card)) continue;
      EXPECT_EQ(won, planned) << "seed " << seed << ", card " << card->PanalId;
    }
    CloseRoom();
  }
  // Keeps the test from passing when hardly anything is won: ten rounds need at least 11 winning
  // cards.
  EXPECT_GT(wins, kRounds);
}

void EveryLevel::LetMonkeyPlay() {
  // The monkey soon finds its way out of a room, so it is let loose at the start, in the middle and near the end.
  for (const int secondsIn : {0, 12, 32}) {
    // Topped up for each visit, as the one before may have spent them.
    PlayerGlobalData::SetPlayerDiamonCount(1000);
    EnterWith(4);
    BingoDataMannager::SetSystemyCallNumberSpeedLevel(kFastestCalls);
    BingoDataMannager::SetReziBingoIsAutoSelectNumber(true);
    Step(secondsIn);
    Command("monkey 40");
    FindWayHome(*this);
  }
}

TEST_P(EveryLevel, SurvivesAMonkeyOffline) {
  BootToLobby(30);
  Random::Seed(PlaceInLobby(GetParam()));
  LetMonkeyPlay();
}

TEST_P(EveryLevel, SurvivesAMonkeyOnline) {
  const LocalServer server;
  BootToLobby(30, server);
  // The added 100 gives a level another monkey run than it has offline, yet the same one each
  // time.
  Random::Seed(100 + PlaceInLobby(GetParam()));
  LetMonkeyPlay();
}
