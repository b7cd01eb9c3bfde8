/*
 * Opens a level's rules screen and watches its demonstration through two passes of the timeline.
 * The script says which cells must be daubed, and the demonstration's card shows whether they are.
 */
#include "support/journeys/rules_journey.h"

#include <fmt/core.h>

#include "bingo/navigation.h"
#include "data/player_global_data.h"
#include "engine/animation/animation.h"
#include "rooms/rules/rules_screens.h"
#include "rooms/rules/rules_script.h"

void RulesJourney::OpenRules(GamePlayType type, int level) {
  ChooseLevel(type, level);
  GameTypeMannager::instance().OpenRulerUI(type, level);
  driver().RunFrames();
}

Ref<Object> RulesJourney::demonstration() { return RulesScreen::instance->Child("content/RulerContent/#0"); }

void RulesJourney::ExpectTwoFullPasses(const std::string& shownAtWin) {
  constexpr double kGlance = 0.1;
  const RulerBingoDataItem* script = RulerBingoDataManager::GetRulerData();
  ASSERT_TRUE(script);
  const DemoCells& cells = demoCard()->gird->allNodes;
  // The script counts cells from 1 and the card from 0, so cell 1 is `allNodes[0]`.
  const auto isDaubed = [&](int cell) { return cells.at(cell - 1)->IsSelected(); };
  const double length = demonstration()->Get<Animation>()->Length();
  for (const int pass : {1, 2}) {
    SCOPED_TRACE(fmt::format("pass {}", pass));
    // In the second pass this also proves that the demonstration has cleared its card.
    EXPECT_TRUE(std::ranges::none_of(script->selectNodeIndex, isDaubed));
    bool won = false;
    for (const double end = Clock::Time() + length; Clock::Time() < end; Step(kGlance)) {
      // The daubs and the sign of the win must be seen in the same glance. `won` then stays true,
      // even if the sign goes before the pass ends.
      won = won || (std::ranges::all_of(script->selectNodeIndex, isDaubed) && IsShown(shownAtWin));
    }
    EXPECT_TRUE(won);
  }
}
