#include "rooms/themed/frog_theme.h"
#include "support/journeys/level_checks.h"

namespace {

/// The planned chain is all daubed, but the frog took an earlier cell of the bottom row that is not part of it.
bool FrogStartedElsewhere(const Card& card) {
  const auto undaubedKey = [](const BingoGirdNode& node) {
    return node.keyNodeState == KeyState::Key && !node.IsSelected();
  };
  return card->targetBingoCount > 0 && card->CellsWhere(undaubedKey).empty() &&
         card.As<QingWaWangziPanelCtrl>()->qingwaPos->keyNodeState != KeyState::Key;
}

/// A losing bubble card has plain random numbers.
bool BubblesPoppedByLuck(const Card& card) { return card->targetBingoCount == 0; }

constexpr GamePlayType kThemed = GamePlayType::SpecilBingo;
const LevelCase kLevels[] = {{kThemed, 1, "Sideways"},
                             {kThemed, 2, "Ice"},
                             {kThemed, 3, "Diamonds"},
                             {kThemed, 4, "Frog", FrogStartedElsewhere},
                             {kThemed, 5, "Bubbles", BubblesPoppedByLuck},
                             {kThemed, 6, "Puzzle"},
                             {kThemed, 7, "LineSweep"},
                             {kThemed, 8, "Steps"},
                             {kThemed, 9, "Flowers"},
                             {kThemed, 10, "Rescue"},
                             {kThemed, 11, "NineItems"}};

INSTANTIATE_TEST_SUITE_P(Themed, EveryLevel, testing::ValuesIn(kLevels), EveryLevel::Name);

}  // namespace
