/*
 * Plays the rules demonstration of classic levels 2 to 9 for two full passes and closes the screen
 * during the third. A separate test follows level 4 and checks the order of its effects.
 */
#include "rooms/rules/rules_screens.h"
#include "support/journeys/rules_journey.h"

namespace {

/// A level, and what its demonstration shows once the script is through.
using Demonstration = std::pair<int, const char*>;

class ClassicDemonstration : public RulesJourney, public testing::WithParamInterface<Demonstration> {};

TEST_P(ClassicDemonstration, RunsTwoFullPassesAndClosesInTheThird) {
  OpenRules(GamePlayType::ClassBingo, GetParam().first);
  ExpectTwoFullPasses(GetParam().second);
  // Closing partway through a pass, then waiting, gives leftover steps of the script time to run
  // without their screen.
  Step(4);
  Tap("content/Close");
  Step(5);
  EXPECT_FALSE(RulesScreen::instance);
}

const Demonstration kDemonstrations[] = {{2, "ProgressCtrl/Heart"}, {3, "GiftEffct/gift"}, {4, "SunEffect/Sun"},
                                         {5, "ProgressList/O"},     {6, "BingoEffect"},    {7, "BingoEffect"},
                                         {8, "JackpotTip/Bingo"},   {9, "BingoTip/Tip3"}};

INSTANTIATE_TEST_SUITE_P(Level, ClassicDemonstration, testing::ValuesIn(kDemonstrations),
                         [](const auto& test) { return std::to_string(test.param.first); });

TEST_F(RulesJourney, TheDemonstratedSunBringsABombAndThenABingo) {
  OpenRules(GamePlayType::ClassBingo, 4);
  Until("SunEffect/Bomb", 10);
  // The bomb has to come alone first, and has to be gone again when the bingo appears.
  EXPECT_FALSE(IsShown("BingoEffect"));
  Until("BingoEffect", 14);
  EXPECT_FALSE(IsShown("SunEffect/Bomb"));
}

}  // namespace
