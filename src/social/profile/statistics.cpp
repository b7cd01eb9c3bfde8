#include "social/profile/statistics.h"

#include "engine/widgets/text.h"

void ProfileStatistics::ShowOn(const Ref<Object>& panel) const {
  constexpr size_t kDateLength = 10;
  const auto show = [&](const char* name, int64_t value) { panel->Get<Text>(name)->text = std::to_string(value); };
  show("TotalBingos", totalBingos);
  show("CardsPlayed", cardsPlayed);
  show("HoursBouns2", int64_t{level} + 60);
  show("DailyChllenge", int64_t{level} * 2 + 120);
  show("OpenThemes", openThemes);
  show("CompletedPuzzle", completedPuzzles);
  show("MyFriends", friends);
  show("Likes", likes);
  panel->Get<Text>("FirstLogin")->text = firstLogin.substr(0, kDateLength);
}
