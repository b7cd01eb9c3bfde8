// The command `round`: what a script needs to play the round in progress.

#include "bingo/data/round_data.h"
#include "bingo/room/round_engine.h"
#include "driver/driver.h"
#include "engine/scene/scene.h"

namespace {

Json DescribeCard(const BingoPanelCtrl& card) {
  // Indexed by the numeric value of the card's state, so the names must keep the order of that
  // enum.
  constexpr std::array kStates{"Init", "Playing", "Stop", "GameOver", "None"};
  Json daubed = Json::Array(), places = Json::Array();
  for (const Cell& node : card.cells()) {
    // Rounded first, as the cast alone would cut 99.7 to 99. Entry n of "at" and entry n of
    // "daubed" belong to the same cell, so a script can find an undaubed cell and tap its pixel.
    const Vec2 pixel = glm::round(Scene::Get().WorldToScreen() * Vec2{node->pos()});
    daubed.Add(node->IsSelected());
    places.Add(std::vector{static_cast<int>(pixel.x), static_cast<int>(pixel.y)});
  }
  return {{"target", card.targetBingoCount},
          {"state", kStates[static_cast<size_t>(card.panelState)]},
          {"bingos", card.bingoCount()},
          {"numbers", card.panelNumber()},
          {"daubed", daubed},
          {"at", places}};
}

Json Round(Driver&, Arguments&) {
  // The game's states have an order of their own: 0 is Stop here but Init for a card, so the two
  // tables can't be shared.
  constexpr std::array kStates{"Stop", "Playing", "Init", "GameOver", "AutoSelect"};
  const Ref<ReziBingoGameUICtrl> room = ReziBingoGameUICtrl::instance;
  if (!room) throw std::runtime_error("no room is open");
  Json cards = Json::Array();
  for (const Card& card : room->cards()) cards.Add(DescribeCard(*card));
  // The list is built from two calls, which must give iterators into the same container.
  return {{"state", kStates[static_cast<size_t>(BingoDataMannager::gameState)]},
          {"drawn", room->systemCallNumber()},
          {"called", std::vector(room->showedNumbers().begin(), room->showedNumbers().end())},
          {"cards", cards}};
}

const bool kAdded = Driver::AddCommands({{"round", Round}});

}  // namespace
