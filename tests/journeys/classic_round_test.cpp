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
  int daubs = 0;
  int bingos = 0;
  std::map<ItemType, int> items;
};

class ClassicRound : public ResultsJourney {
 protected:
  void BuyIn(int choice, const std::vector<int>& targets) {
    PlanCards(targets);
    SetSystemyCallNumberSpeedLevel(4);
    m_Before = PlayerData::i();
    OpenBetScreen();
    Tap(fmt::format("CardSelect/#{}", choice));
    Tap("StartGame");
    Step(1);
    ASSERT_EQ(room().cards().size(), targets.size());
    EXPECT_FALSE(IsShown("ClassBingoYaZhu"));
  }

  Outcome AwaitResults() {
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
    SitThroughResults();
    return outcome;
  }

  void ExpectStored(Outcome round) {
    const auto has = [&](ItemType type) { return round.items[type] > 0; };
    const auto factor = [&](ItemType type) { return has(type) || has(ItemType::DoubleAllWin) ? 2 : 1; };
    const int coins = has(ItemType::CoinTool) ? round.items[ItemType::CoinTool] * kCoinsPerItem : kFreeCoins;
    const int diamonds = round.bingos * kBet + round.items[ItemType::DiamondTool] * kDiamondsPerItem;
    const int xp = round.daubs * kXpPerDaub + round.items[ItemType::XpTool] * kXpPerItem;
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

 private:
  PlayerData m_Before;
};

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
                           return fmt::format("{}{}", test.param.targets.size(),
                                              test.param.autoDaub ? "Auto" : "ByHand");
                         });

class ClassicRoundWithPowerUp : public ClassicRound, public testing::WithParamInterface<ItemType> {};

TEST_P(ClassicRoundWithPowerUp, SpendsItAndPaysForIt) {
  constexpr int kOwned = 9;
  const ItemType powerUp = GetParam();
  SetPlayerGameToolsData(Json{{ToString(powerUp), kOwned}}.Dump());
  BuyIn(2, {0, 0, 0, 0});

  int shots = 0;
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
  if (GetAutoSelelctCount(powerUp) == 0) {
    EXPECT_GT(outcome.items[powerUp], 0) << "it never took effect";
  }
  ExpectStored(outcome);
}

INSTANTIATE_TEST_SUITE_P(, ClassicRoundWithPowerUp, testing::ValuesIn(needCalulatToolsTypes),
                         [](const auto& test) { return ToString(test.param); });

}  // namespace
