#include "bingo/results/round_winnings.h"

#include <map>
#include <utility>
#include <vector>

#include "bingo/data/round_data.h"
#include "core/common_tools.h"
#include "core/counts.h"
#include "data/player_global_data.h"
#include "data/puzzle_record.h"
#include "lobby/rewards/promised_rewards.h"

namespace RoundWinnings {

namespace {

/// Those of the last round that was owed.
std::vector<int> pieces;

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
std::vector<PromisedRewards::Owed> Payments() {
  const bool allDoubled = WasUsed(ItemType::DoubleAllWin);
  std::vector<PromisedRewards::Owed> owed;
  const auto owe = [&owed](ItemType type, int count, bool doubled) {
    if (count > 0) owed.insert(owed.end(), doubled ? 2 : 1, {Reward{type, count}, std::nullopt});
  };
  owe(ItemType::Coin, PlayerGlobalData::getCoinForNowBureau, allDoubled || WasUsed(ItemType::DoubleCoin));
  owe(ItemType::Diamond, PlayerGlobalData::getDiamonForNowBureau, allDoubled);
  owe(ItemType::Xp, PlayerGlobalData::getXpForNowBureau, allDoubled || WasUsed(ItemType::DoubleXp));
  if (WasUsed(ItemType::BackBet)) owe(ItemType::Diamond, BingoDataMannager::perCardBet(), false);
  return owed;
}

/// Chooses the round's pieces among the missing ones, so that the debt names them: placing them twice places nothing
/// more. A puzzle whose reward has been taken takes none.
std::optional<PromisedRewards::Owed> PiecesFound() {
  pieces.clear();
  if (BingoDataMannager::getMapForNowBureau <= 0) return std::nullopt;
  // The record is made here if the level has none yet, so that the debt can be paid without the results.
  const auto puzzle = PlazzRecoder::GetNowRecoder(currentPlayType, PlayerGlobalData::gameNowPlayTypeLevel, 0,
                                                  BingoDataMannager::LevelRules().mapTotalCount);
  if (puzzle->isReward) return std::nullopt;
  for (int piece = 0; piece < puzzle->plazzCount(); ++piece) {
    if (!puzzle->plazzData[piece]) pieces.push_back(piece);
  }
  CommonTools::RandomConfuseList(pieces);
  pieces.resize(std::min<size_t>(pieces.size(), BingoDataMannager::getMapForNowBureau));
  if (pieces.empty()) return std::nullopt;
  return PromisedRewards::Pieces(*puzzle, pieces);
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
  std::vector<PromisedRewards::Owed> owed = Payments();
  if (auto found = PiecesFound()) owed.push_back(std::move(*found));
  PromisedRewards::Owe(owed);
}

const std::vector<int>& Pieces() { return pieces; }

}  // namespace RoundWinnings
