#pragma once

#include "rooms/rules/demo_card.h"
#include "support/journeys/round_journey.h"

/// A fixture for the rules screens and their demonstrations.
class RulesJourney : public RoundJourney {
 public:
  /// Opens the level's animated rules screen directly and runs its first frame.
  void OpenRules(GamePlayType type, int level);
  /// Runs the demonstration's timeline twice, and checks that each pass daubs the script and shows a win. A card
  /// with something else to show for a win names that.
  void ExpectTwoFullPasses(const std::string& shownAtWin = "BingoEffect");

  static Ref<Object> demonstration();
  static Ref<RulerBingoPanelCtrl> demoCard() { return demonstration()->GetInChildren<RulerBingoPanelCtrl>(); }
};
