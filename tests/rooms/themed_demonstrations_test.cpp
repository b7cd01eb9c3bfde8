/*
 * Plays the demonstrations of the themed levels and inspects what they draw. All levels run two
 * full passes; level 10 is also watched frame by frame for readable speech strips, and three
 * levels are compared with their own room card for the picture of the goal.
 */
#include "engine/animation/animation.h"
#include "engine/widgets/text.h"
#include "support/journeys/rules_journey.h"
#include "support/look.h"

namespace {

class ThemedDemonstration : public RulesJourney, public testing::WithParamInterface<int> {};

TEST_P(ThemedDemonstration, RunsTwoFullPasses) {
  OpenRules(GamePlayType::SpecilBingo, GetParam());
  ExpectTwoFullPasses();
}

// The range leaves out its end, so levels 1 to 11 run.
INSTANTIATE_TEST_SUITE_P(Levels, ThemedDemonstration, testing::Range(1, 12));

TEST_F(RulesJourney, TheRescuedAnimalsSpeakInReadableStripsClearOfTheNumbers) {
  constexpr float kRoomFontSize = 22;
  OpenRules(GamePlayType::SpecilBingo, 10);
  const double length = demonstration()->Get<Animation>()->Length();
  int looked = 0;
  // Covers one length of the animation, so each strip gets its turn under the checks.
  for (const double end = Clock::Time() + length; Clock::Time() < end;) {
    driver().RunFrames();
    for (const Ref<Object>& box : demoCard()->Child("TempObjParent")->Children()) {
      const Ref<Object> strip = box->Find("Message");
      // Whole, neither popping up nor going.
      if (!strip || box->localScale.x != 1 || strip->localScale.x != 1) continue;
      ++looked;
      const Rect stripRect = strip->WorldRect();
      const Ref<Text> words = strip->Get<Text>("Text");
      // World height over the text's own height gives the scale at which it is drawn: a font of 44
      // at half scale counts as 22 and passes.
      const float scale = words->object()->WorldRect().Size().y / words->object()->Size().y;
      ASSERT_GE(words->ShownLayout().fontSize * scale, kRoomFontSize - 0.5f) << words->text;
      for (const DemoCell& node : demoCard()->gird->allNodes) {
        // A number that is hidden may be covered, since nobody has to read it any more.
        if (!node->text->object()->ActiveInHierarchy()) continue;
        ASSERT_TRUE(stripRect.Intersection(InkOf(*node->text)).Empty())
            << words->text << " covers " << node->numberValue << " at " << Clock::Time();
      }
    }
  }
  // Without this, a demonstration that showed no strip at all would pass.
  EXPECT_GT(looked, 0);
}

TEST_F(RulesJourney, TheGoalBesideTheRuleIsDrawnAsTheRoomDrawsIt) {
  // Where each level's room card shows a piece of its goal.
  const std::pair<int, const char*> goals[] = {
      {3, "DiamonCollect/DamonList/#0"}, {6, "Plazz"}, {10, "Specil/HeadPic/#3"}};
  for (const auto& [level, piece] : goals) {
    OpenRules(GamePlayType::SpecilBingo, level);
    const std::string inRoom = demoCard()->Child(piece)->Get<Image>()->sprite->name;
    EXPECT_THAT(PicturesIn(demonstration()->Child("Aside")), testing::Contains(inRoom)) << "level " << level;
    Tap("BingoRuler/content/Close");
    Step(1);
  }
}

}  // namespace
