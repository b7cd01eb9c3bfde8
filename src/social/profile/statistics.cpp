/*
 * Writes a profile's figures into the named texts of a panel, working out the two diamond amounts
 * from the level instead of taking them from the struct.
 */
#include "social/profile/statistics.h"

#include "engine/widgets/text.h"
#include "lobby/daily/daily_tasks.h"
#include "lobby/timed_bonus.h"

void ProfileStatistics::ShowOn(const Ref<Object>& panel) const {
  constexpr size_t kDateLength = 10;
  const auto show = [&](const char* name, int64_t value) { panel->Get<Text>(name)->text = std::to_string(value); };
  show("TotalBingos", totalBingos);
  show("CardsPlayed", cardsPlayed);
  show("HoursBouns2", SpecailBouns::DiamondsAt(level));
  show("DailyChllenge", DailyChanllengeUiCtrl::DiamondsAt(level));
  show("OpenThemes", openThemes);
  show("CompletedPuzzle", completedPuzzles);
  show("MyFriends", friends);
  show("Likes", likes);
  // Ten characters hold a date written as yyyy-mm-dd, so a time after it is cut off; a shorter or
  // empty text is shown whole.
  panel->Get<Text>("FirstLogin")->text = firstLogin.substr(0, kDateLength);
}
