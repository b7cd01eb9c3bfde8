// Level 1 from the bet screen to the results, by real taps.

#include <fmt/core.h>

#include "bingo/room/power_meter.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/history_records.h"
#include "data/player_global_data.h"
#include "support/journeys/results_journey.h"

using namespace BingoDataMannager;

namespace {

// Level 1 at the second bet step.
constexpr int kBet = 4, kXpPerDaub = 5, kXpPerItem = 20, kCoinsPerItem = 200, kDiamondsPerItem = 3, kFreeCoins = 100;

/// What lies on the cards at the end of a round.
struct Outcome {
  // Counts each selected cell once, whatever it holds, so a cell with an item adds to both this
  // and `items`.
  int daubs = 0;
  // Summed over the cards with at most four from each, so a card with six bingos adds four.
  int bingos = 0;
  std::map<ItemType, int> items;
};

// Plays one round through the screens and compares the stored account with what the cards showed.
// `BuyIn` takes the snapshot that `ExpectStored` measures against, so it has to come first.
class ClassicRound : public ResultsJourney {
 protected:
  // Plans one card for each entry of `targets`, then buys that many. The overload below leaves an
  // earlier plan alone.
  void BuyIn(int choice, const std::vector<int>& targets) {
    PlanCards(targets);
    BuyIn(choice, targets.size());
  }

  /// Buys a round of `cards` cards at the bet screen, opening it unless the results have led back there.
  void BuyIn(int choice, size_t cards) {
    SetSystemyCallNumberSpeedLevel(4);
    // A copy taken before the bet is paid, which is why the expected diamonds subtract the bet
    // again.
    m_Before = PlayerData::i();
    if (!IsShown("ClassBingoYaZhu")) OpenBetScreen();
    Tap(fmt::format("CardSelect/#{}", choice));
    Tap("StartGame");
    Step(1);
    ASSERT_EQ(room().cards().size(), cards);
    EXPECT_FALSE(IsShown("ClassBingoYaZhu"));
  }

  Outcome AwaitResults() {
    // The cards are counted before the results are sat through, while the room still holds them as
    // the round left them.
    const Outcome outcome = AwaitSummary();
    SitThroughResults();
    return outcome;
  }

  /// Ends the round, and counts what was daubed once the results have opened.
  Outcome AwaitSummary() {
    FinishRound();
    Until("ClassBingoSummary");
    Outcome outcome;
    for (const Card& card : room().cards()) {
      outcome.bingos += std::min(card->bingoCount(), 4);
      for (const Cell& node : card->GetNodesBySelectState(ItemState::Selected)) {
        ++outcome.daubs;
        ++outcome.items[node->itemType];
      }
    }
    return outcome;
  }

  // Taken by value because looking up an absent item in the map inserts a zero. The xp, the cards
  // played and the bingos are compared with this round alone, so it suits only the first round of
  // an account that starts with none of them.
  void ExpectStored(Outcome round) {
    const auto has = [&](ItemType type) { return round.items[type] > 0; };
    // Two doublers do not multiply: a reward's own doubler, the general one or both give 2.
    // Diamonds have no doubler of their own, so they pass the general one.
    const auto factor = [&](ItemType type) { return has(type) || has(ItemType::DoubleAllWin) ? 2 : 1; };
    // The free coins are paid only when no coin item was daubed: three items give 600, none gives
    // 100.
    const int coins = has(ItemType::CoinTool) ? round.items[ItemType::CoinTool] * kCoinsPerItem : kFreeCoins;
    // Each bingo pays the bet back once, so two bingos and one diamond item give 2 * 4 + 3 = 11.
    const int diamonds = round.bingos * kBet + round.items[ItemType::DiamondTool] * kDiamondsPerItem;
    const int xp = round.daubs * kXpPerDaub + round.items[ItemType::XpTool] * kXpPerItem;
    // One bet at most, however many such items were daubed, and it is added after the doubling.
    const int refund = has(ItemType::BackBet) ? kBet : 0;

    PlayerData::Destroy();  // What counts is what was stored.
    PlayerDeatilData::Destroy();
    const PlayerData& stored = PlayerData::i();
    EXPECT_EQ(stored.coinCount, m_Before.coinCount + coins * factor(ItemType::DoubleCoin));
    EXPECT_EQ(stored.diamonCount,
              m_Before.diamonCount - CardCount * kBet + diamonds * factor(ItemType::DoubleAllWin) + refund);
    EXPECT_EQ(stored.xpCount, xp * factor(ItemType::DoubleXp));
    EXPECT_EQ(stored.keyCount, m_Before.keyCount);
    EXPECT_EQ(PlayerDeatilData::i().Cardsplayed, CardCount);
    EXPECT_EQ(PlayerDeatilData::i().Totalbingos, round.bingos);
    EXPECT_EQ(nowLevelPlazzRecoder()->nowGetPlazzCount(), round.items[ItemType::Map]);
  }

  PlayerData m_Before;
};

// One way to play: the choice tapped on the bet screen, a target for each card that it buys, and
// who daubs. A card with target 1 must reach a bingo. The choice has to match the number of
// targets, or `BuyIn` fails on the card count.
struct Seat {
  int choice;
  std::vector<int> targets;
  bool autoDaub;
};

class ClassicRoundWithCards : public ClassicRound, public testing::WithParamInterface<Seat> {};

TEST_P(ClassicRoundWithCards, PaysWhatTheCardsShow) {
  const auto& [choice, targets, autoDaub] = GetParam();
  AccountDataManager::SetInt(SampleDataKey::IsShowAutoSelectButton, 1);
  SetPlayerGameToolsData("{}");  // Auto-daub would fire them, and a cell that both reach pays twice.
  BuyIn(choice, targets);
  autoDaub ? Tap("AutoSelect") : PlayByHand();
  const Outcome outcome = AwaitResults();
  // A lower bound, since cards may complete more lines than planned. The eight-card plan has four
  // ones, so it needs at least four bingos.
  EXPECT_GE(outcome.bingos, std::ranges::count(targets, 1));
  ExpectStored(outcome);

  Tap("Buttons/Contiune");
  Step(1);
  EXPECT_TRUE(IsShown("ClassBingoYaZhu"));
  EXPECT_FALSE(IsShown("ClassBingoSummary"));
}

const std::vector kEightCards{1, 0, 0, 1, 0, 1, 0, 1};
INSTANTIATE_TEST_SUITE_P(, ClassicRoundWithCards,
                         testing::Values(Seat{0, {1}, false}, Seat{1, {0, 1}, false}, Seat{4, kEightCards, false},
                                         Seat{0, {0}, true}, Seat{1, {1, 1}, true}, Seat{4, kEightCards, true}),
                         [](const auto& test) {
                           // Gives names such as "8Auto". Test names must be unique, so a second
                           // seat with the same card count and the same way of daubing would
                           // clash.
                           return fmt::format("{}{}", test.param.targets.size(),
                                              test.param.autoDaub ? "Auto" : "ByHand");
                         });

class ClassicRoundWithPowerUp : public ClassicRound, public testing::WithParamInterface<ItemType> {};

TEST_P(ClassicRoundWithPowerUp, SpendsItAndPaysForIt) {
  constexpr int kOwned = 9;
  const ItemType powerUp = GetParam();
  // Only this power-up is owned, so whatever the meter offers must be this one, and the count left
  // tells how many were fired.
  SetPlayerGameToolsData(Json{{ToString(powerUp), kOwned}}.Dump());
  BuyIn(2, {0, 0, 0, 0});

  int shots = 0;
  // Plays by hand in half-second steps, firing the power-up as soon as it is ready and before
  // daubing. It stops when the round ends or the caller runs out of numbers.
  for (AwaitFirstBall(); !RoundIsOver() && !room().sysCallNumberIsUseUp(); Step(0.5)) {
    if (BingoPlayerPropManger::instance->powerType == PowerType::PowerUp) {
      Tap("PropIcon");
      ++shots;
    }
    DaubCalledNumbers();
  }
  EXPECT_GT(shots, 0);
  EXPECT_EQ(GetToolsCount(powerUp), kOwned - shots);

  Outcome outcome = AwaitResults();
  // Only a power-up with an auto-select count of zero has to show up as a daubed item of its own
  // type.
  if (GetAutoSelelctCount(powerUp) == 0) {
    EXPECT_GT(outcome.items[powerUp], 0) << "it never took effect";
  }
  ExpectStored(outcome);
}

INSTANTIATE_TEST_SUITE_P(, ClassicRoundWithPowerUp, testing::ValuesIn(needCalulatToolsTypes),
                         [](const auto& test) { return ToString(test.param); });

/// What the boxes of a round held. Each pays one item of the level's table, so it shows in exactly one of these.
struct BoxItems {
  // Numbers of boxes, not amounts: two boxes of 300 coins make `coins` 2.
  int64_t coins, diamonds, xp, keys, powerUps, pieces;
};

class ClassicRoundWithBoxes : public ClassicRound {
 protected:
  /// Opens every box and collects a completed puzzle, until the results offer their ways out or the puzzle map opens.
  void OpenBoxesAndCollect() {
    // Each pass steps the game by a second, so this waits about 90 seconds of play before it
    // fails.
    for (int second = 0; second < 90; ++second) {
      if (IsShown("Box/Open")) Tap("Box/Open");
      if (IsShown("PlazzRewardUI/Content/Collect")) Tap("PlazzRewardUI/Content/Collect");
      if (IsShown("Buttons/Contiune") || IsShown("PlazzHomeUI")) return Step(1);
      Step(1);
    }
    FAIL() << "the results do not end";
  }

  /// Works out what the boxes paid from what was stored beyond the cards' own winnings, checking that nothing is
  /// left over.
  BoxItems ExpectStoredWithBoxes(Outcome round, bool completesPuzzle, int powerUpsBefore) {
    constexpr int kBoxCoins = 300, kBoxDiamonds = 6, kBoxXp = 25, kBoxKeys = 2, kPuzzlePrize = 40;
    const int coins =
        round.items[ItemType::CoinTool] > 0 ? round.items[ItemType::CoinTool] * kCoinsPerItem : kFreeCoins;
    // No doubling or refund is applied here, so the caller must make sure that no power-up is in
    // play.
    const int diamonds = round.bingos * kBet + round.items[ItemType::DiamondTool] * kDiamondsPerItem;
    const int xp = round.daubs * kXpPerDaub + round.items[ItemType::XpTool] * kXpPerItem;
    const int boxes = round.items[ItemType::Box];

    PlayerData::Destroy();  // What counts is what was stored.
    const PlayerData& stored = PlayerData::i();
    // Turns a surplus into boxes: 600 coins at 300 a box are two, while 700 leave 100 over and
    // fail.
    const auto paidBy = [](int64_t extra, int perBox) {
      EXPECT_EQ(extra % perBox, 0) << extra << " is not a number of boxes of " << perBox;
      return extra / perBox;
    };
    BoxItems items{};
    items.coins = paidBy(stored.coinCount - m_Before.coinCount - coins, kBoxCoins);
    items.diamonds = paidBy(
        stored.diamonCount - m_Before.diamonCount + CardCount * kBet - diamonds - (completesPuzzle ? kPuzzlePrize : 0),
        kBoxDiamonds);
    items.xp = paidBy(stored.xpCount - m_Before.xpCount - xp, kBoxXp);
    // Opening a box costs a key, so those are added back. With three boxes of which one paid keys,
    // the stock changes by 2 - 3 = -1, and -1 + 3 = 2 is one box.
    items.keys = paidBy(stored.keyCount - m_Before.keyCount + boxes, kBoxKeys);
    items.powerUps = GetAllToolsCount() - powerUpsBefore;
    // Pieces are whatever boxes the other rewards do not explain. If too much was paid elsewhere
    // this turns negative, which the loop below catches.
    items.pieces = boxes - items.coins - items.diamonds - items.xp - items.keys - items.powerUps;
    for (const int64_t count : {items.coins, items.diamonds, items.xp, items.keys, items.powerUps, items.pieces}) {
      EXPECT_GE(count, 0) << "more was paid than the boxes held";
    }
    return items;
  }
};

TEST_F(ClassicRoundWithBoxes, OpensTheBoxesForKeysAndCompletesThePuzzle) {
  constexpr int kMostRounds = 8, kKeys = 200;
  SetPlayerGameToolsData("{}");  // No power-up is offered, so that the winnings are only the cards' and boxes'.
  SetPlayerNowkeyCount(kKeys);
  const auto puzzle = PlazzRecoder::GetNowRecoder(currentPlayType, PlayerGlobalData::gameNowPlayTypeLevel, 0,
                                                  LevelRules().mapTotalCount);
  const int pieces = puzzle->plazzCount();
  // Marks every piece but the last as found, so a single piece completes the puzzle.
  for (int i = 0; i < pieces; ++i) puzzle->UpdateLine(i, i < pieces - 1, false);
  PlazzRecoder::SaveData();

  // Planned once for all rounds: the loop buys by card count, which does not plan again.
  PlanCards({0, 0});
  int rounds = 0, boxes = 0;
  while (!puzzle->isReward && rounds < kMostRounds) {
    ++rounds;
    const int powerUpsBefore = GetAllToolsCount();
    const int piecesBefore = puzzle->nowGetPlazzCount();
    BuyIn(1, 2);
    PlayByHand();
    Outcome outcome = AwaitSummary();
    OpenBoxesAndCollect();
    const int found = outcome.items[ItemType::Map];
    boxes += outcome.items[ItemType::Box];
    // The loop ends once the puzzle is rewarded, so the flag is true only in the round that
    // completed it, and the prize is deducted once.
    const BoxItems fromBoxes = ExpectStoredWithBoxes(outcome, puzzle->isReward, powerUpsBefore);
    // Pieces beyond a full puzzle do not count: with one missing, two finds still add one.
    EXPECT_EQ(puzzle->nowGetPlazzCount(), std::min<int64_t>(pieces, piecesBefore + found + fromBoxes.pieces));
    EXPECT_EQ(puzzle->isReward, puzzle->nowGetPlazzCount() == pieces);
    // The completing round leads to the puzzle map instead, where there is no next round to go on
    // to.
    if (!puzzle->isReward) Tap("Buttons/Contiune");
    Step(1);
  }
  ASSERT_TRUE(puzzle->isReward) << "no piece was found in " << rounds << " rounds";
  EXPECT_TRUE(IsShown("PlazzHomeUI"));
  EXPECT_GT(boxes, 0) << "no round found a box";
  PlayerDeatilData::Destroy();
  EXPECT_EQ(PlayerDeatilData::i().Cardsplayed, 2 * rounds) << "a round went unrecorded";
  EXPECT_EQ(PlayerDeatilData::i().Completedpuzzles, 1);
}

}  // namespace
