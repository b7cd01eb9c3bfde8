/*
 * Checks the demonstration scripts and the rules screens that play them. One test parses scripts
 * directly, and the others open the rules of classic level 1, then measure the hand's timing, read
 * the payouts and close the screen.
 */
#include "rooms/rules/rules_screens.h"
#include "rooms/rules/rules_script.h"
#include "support/journeys/rules_journey.h"
#include "ui/ui_manager.h"

using testing::ElementsAre;
using testing::Key;

namespace {

using Rules = RulesJourney;

// Cells run from 1 to 25, so 0 and 26 are refused, as are more types than cells, a missing list, a
// wrong kind of value and a key that is no number. "07" is read as 7, and may have fewer types
// than cells.
TEST(RulesScript, AMalformedScriptCountsAsNoneAndSparesTheOthers) {
  const auto scripts = RulerBingoDataManager::ReadScripts(Json::Parse(R"({
    "1": {"selectindex": [0], "speciltypes": []},
    "2": {"selectindex": [26], "speciltypes": []},
    "3": {"selectindex": [1], "speciltypes": [1, 2]},
    "4": {"selectindex": [1]},
    "5": {"selectindex": ["x"], "speciltypes": []},
    "6": 12,
    "six": {"selectindex": [1], "speciltypes": []},
    "07": {"selectindex": [1, 25], "speciltypes": [3]}})"));
  ASSERT_THAT(scripts, ElementsAre(Key(7)));
  EXPECT_THAT(scripts.at(7).selectNodeIndex, ElementsAre(1, 25));
  EXPECT_THAT(scripts.at(7).nodeSpecilType, ElementsAre(3));
}

TEST_F(Rules, TheHandDaubsTheCentreAndThenOneCellASecond) {
  OpenRules(GamePlayType::ClassBingo, 1);
  const DemoCells cells = demoCard()->gird->allNodes;
  // Gives up after 100 frames and returns the time anyway, so a cell that stays undaubed shows up
  // as a wrong time.
  const auto whenDaubed = [&](int index) {
    for (int frame = 0; frame < 100 && !cells[index]->IsSelected(); ++frame) driver().RunFrames();
    return Clock::Time();
  };
  const double start = whenDaubed(12);
  // Times count from the daub of the centre, and the cells must be listed in the order in which
  // they are daubed.
  for (const auto& [index, time] : {std::pair{0, 1.5}, {6, 2.5}, {18, 3.5}, {24, 4.5}}) {
    EXPECT_NEAR(whenDaubed(index) - start, time, 0.2);
  }
  EXPECT_EQ(cells[12]->nodeType, ItemType::None);
  EXPECT_EQ(std::ranges::count_if(cells, [](const DemoCell& node) { return node->nodeType != ItemType::None; }), 5);
}

TEST_F(Rules, ShowsThePayoutsAndCanBeClosedWhileTheHandIsOut) {
  OpenRules(GamePlayType::ClassBingo, 1);
  EXPECT_EQ(TextOf("Payouts/Coin/Count"), "100");
  EXPECT_EQ(TextOf("Payouts/Diamon/Count"), "4");
  EXPECT_EQ(TextOf("Payouts/Xp/Count"), "5");
  Step(1.2);
  Tap("StartGame");
  TapObject(RulesScreen::instance->Child("content/Close"));
  Step(2);
  EXPECT_FALSE(RulesScreen::instance);
}

TEST_F(Rules, ThePlainPopupTeachesTheLevelThatOpenedIt) {
  ChooseLevel(GamePlayType::ClassBingo, 1);
  // The level is not passed along, so the popup has to take it from the choice made just before.
  UIManager::instance().OpenUI(UITypeDefine::BingoRuluerUI_new);
  driver().RunFrames();
  EXPECT_EQ(TextOf("BingoRuler_new/content/RulerContent/#0/Heading"), "Thirteen ways to win");
  ExpectTwoFullPasses();
  Tap("content/Close");
  Step(1);
  EXPECT_FALSE(IsShown("BingoRuler_new"));
}

}  // namespace
