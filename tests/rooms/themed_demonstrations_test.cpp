#include "support/journeys/rules_journey.h"

namespace {

class ThemedDemonstration : public RulesJourney, public testing::WithParamInterface<int> {};

TEST_P(ThemedDemonstration, RunsTwoFullPasses) {
  OpenRules(GamePlayType::SpecilBingo, GetParam());
  ExpectTwoFullPasses();
}

INSTANTIATE_TEST_SUITE_P(Levels, ThemedDemonstration, testing::Range(1, 12));

}  // namespace
