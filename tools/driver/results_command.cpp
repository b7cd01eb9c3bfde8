// The command `results`: the results of a round of the first classic room, with the figures that a script names, as
// the room would leave them. A round that finds boxes and pieces on demand lets a test aim at their payments.

#include "bingo/data/round_data.h"
#include "bingo/navigation.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "driver/driver.h"

namespace {

Json Results(Driver&, Arguments& arguments) {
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
  if (!AccountDataManager::isInit()) throw std::runtime_error("no account is open yet");

  constexpr int kLevel = 1;
  currentPlayType = GamePlayType::ClassBingo;
  PlayerGlobalData::gameNowPlayTypeLevel = kLevel;
  GameTypeMannager::instance().InitGameMain(kLevel);
  BingoDataMannager::ResetOnGameStart();
  PlayerGlobalData::ResetOnGameStart();
  PlayerGlobalData::getCoinForNowBureau = coins;
  PlayerGlobalData::getDiamonForNowBureau = diamonds;
  PlayerGlobalData::getXpForNowBureau = xp;
  BingoDataMannager::getBoxForNowBureau = boxes;
  BingoDataMannager::getMapForNowBureau = pieces;
  BingoDataMannager::nowBureauUseToolsList = used;
  GameTypeMannager::instance().OpenSummrayUI();
  return Json::Object();
}

const bool kAdded = Driver::AddCommands({{"results", Results}});

}  // namespace
