#include "bingo/results/round_winnings.h"

#include <map>
#include <utility>
#include <vector>

#include "bingo/data/round_data.h"
#include "core/counts.h"
#include "data/player_global_data.h"
#include "lobby/rewards/promised_rewards.h"

namespace RoundWinnings {

namespace {

std::map<GamePlayType, BingoDiamonds>& Rules() {
  static std::map<GamePlayType, BingoDiamonds> rules;
  return rules;
}

int DiamondsOfTheBingos() {
  const auto rule = Rules().find(currentPlayType);
  return rule == Rules().end() ? BetPerBingo() : rule->second();
}

bool WasUsed(ItemType type) { return BingoDataMannager::GetUseToolsCountByType(type) > 0; }

/// A round that earned no coins still pays the level's free coins, and its bingos pay diamonds.
void CompleteFigures() {
  int& coins = PlayerGlobalData::getCoinForNowBureau;
  if (coins == 0) coins = BingoDataMannager::LevelRules().freeCoinCount;
  Counts::Add(PlayerGlobalData::getDiamonForNowBureau, DiamondsOfTheBingos());
}

/// Each figure, once more where a power-up doubles it, and one card's bet for a bet back, however often any of them
/// was used.
std::vector<Reward> Payments() {
  const bool allDoubled = WasUsed(ItemType::DoubleAllWin);
  std::vector<Reward> owed;
  const auto owe = [&owed](ItemType type, int count, bool doubled) {
    if (count > 0) owed.insert(owed.end(), doubled ? 2 : 1, Reward{type, count});
  };
  owe(ItemType::Coin, PlayerGlobalData::getCoinForNowBureau, allDoubled || WasUsed(ItemType::DoubleCoin));
  owe(ItemType::Diamond, PlayerGlobalData::getDiamonForNowBureau, allDoubled);
  owe(ItemType::Xp, PlayerGlobalData::getXpForNowBureau, allDoubled || WasUsed(ItemType::DoubleXp));
  if (WasUsed(ItemType::BackBet)) owe(ItemType::Diamond, BingoDataMannager::perCardBet(), false);
  return owed;
}

}  // namespace

int BetPerBingo() {
  return Counts::Held<int>(int64_t{BingoDataMannager::getBingoForNowBureau} * BingoDataMannager::perCardBet());
}

bool CountBingoDiamondsBy(GamePlayType type, BingoDiamonds rule) {
  Rules()[type] = rule;
  return true;
}

void Owe() {
  if (std::exchange(BingoDataMannager::winningsOwed, true)) return;
  CompleteFigures();
  PromisedRewards::Add(Payments());
}

}  // namespace RoundWinnings
