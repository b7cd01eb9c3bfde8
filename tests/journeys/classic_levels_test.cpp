#include "rooms/classic/variants/gift_room.h"
#include "support/journeys/level_checks.h"

namespace {

/// A card has only three gifts, and the order of the calls may hang two of them in columns that stay blocked.
bool GiftsWentAstray(const Card& card) {
  const auto isOpen = [&](int column) { return card->GetHoriSelectStateNodes(column, ItemState::UnSelected).empty(); };
  return card->targetBingoCount > 0 &&
         card.As<ClassBingoGiftPanleCtrl>()->nowGiftCount == ClassBingoGiftPanleCtrl::maxGiftCount &&
         std::ranges::count_if(std::array{0, 1, 2, 3, 4}, isOpen) >= 2;
}

constexpr GamePlayType kClassic = GamePlayType::ClassBingo;
const LevelCase kLevels[] = {
    {kClassic, 1, "ThirteenWays"}, {kClassic, 2, "Couple"},  {kClassic, 3, "Gifts", GiftsWentAstray},
    {kClassic, 4, "Sun"},          {kClassic, 5, "Letters"}, {kClassic, 6, "VShapes"},
    {kClassic, 7, "Blocks"},       {kClassic, 8, "Plane"},   {kClassic, 9, "VShapesAndBlocks"}};

INSTANTIATE_TEST_SUITE_P(Classic, EveryLevel, testing::ValuesIn(kLevels), EveryLevel::Name);

}  // namespace
