// The commands `results` and `round-over`: the end of a round with the figures that a script names, as the room would
// leave them, in the first classic room or the room open. A round that finds boxes and pieces on demand lets a test
// aim at their payments.

#include "bingo/data/round_data.h"
#include "bingo/navigation.h"
#include "bingo/room/round_engine.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "driver/driver.h"

namespace {

/// Reads COINS DIAMONDS XP BOXES PIECES [POWER-UP...] into the round's figures.
void SetFigures(Arguments& arguments) {
  const auto count = [&](std::string_view what) { return static_cast<int>(arguments.Number(what)); };
  const int coins = count("coins"), diamonds = count("diamonds"), xp = count("experience"), boxes = count("boxes"),
            pieces = count("pieces");
  std::vector<ItemType> used;
  while (!arguments.Empty()) {
    const std::string name = arguments.Word("a power-up");
    const ItemType type = BingoDataMannager::ToolsKeyToType(name);
    if (!BingoDataMannager::IsPowerUp(type)) throw std::runtime_error("\"" + name + "\" is no power-up");
    used.push_back(type);
  }
  PlayerGlobalData::getCoinForNowBureau = coins;
  PlayerGlobalData::getDiamonForNowBureau = diamonds;
  PlayerGlobalData::getXpForNowBureau = xp;
  BingoDataMannager::getBoxForNowBureau = boxes;
  BingoDataMannager::getMapForNowBureau = pieces;
  BingoDataMannager::nowBureauUseToolsList = used;
}

Json Results(Driver&, Arguments& arguments) {
  if (!AccountDataManager::isInit()) throw std::runtime_error("no account is open yet");
  constexpr int kLevel = 1;
  currentPlayType = GamePlayType::ClassBingo;
  PlayerGlobalData::gameNowPlayTypeLevel = kLevel;
  GameTypeMannager::instance().InitGameMain(kLevel);
  BingoDataMannager::ResetOnGameStart();
  PlayerGlobalData::ResetOnGameStart();
  SetFigures(arguments);
  GameTypeMannager::instance().OpenSummrayUI();
  return Json::Object();
}

/// Ends the round being played as its last card or its countdown would, within this answer: the game-over tip and
/// the results follow at the next steps.
Json RoundOver(Driver&, Arguments& arguments) {
  const Ref<ReziBingoGameUICtrl> room = ReziBingoGameUICtrl::instance;
  if (!room || BingoDataMannager::gameState != GameState::Playing) throw std::runtime_error("no round is being played");
  SetFigures(arguments);
  room->EndRound(false);
  return Json::Object();
}

const bool kAdded = Driver::AddCommands({{"results", Results}, {"round-over", RoundOver}});

}  // namespace
