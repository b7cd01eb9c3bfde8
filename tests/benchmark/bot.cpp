/*
 * Plays the game in a driver process through text commands and JSON answers, tapping only what the
 * screen offers. A round runs from EnterRoom through PlayRound to ReturnToLobby, each starting on
 * the screen where the one before it ended. Their open-ended waits go through WaitWhile, which
 * looks, lets game time pass and looks again, and throws when its patience runs out. The condition
 * handed to it often does the work as well: it taps, daubs or closes popups, then tells whether to
 * go on.
 */
#include "benchmark/bot.h"

#include <fmt/core.h>

#include "core/catalogues/data_keys.h"

namespace {

// Both are seconds of game time, as Step counts them. At 0.5 s a wait, a condition that stays true
// gives up after 1201 waits.
constexpr double kReactionTime = 0.5;
constexpr double kPatience = 600;
constexpr int kCardChoices = 5;

/// The buttons that see off whatever may come unasked.
constexpr const char* kPopupButtons[] = {"WelcomeUI/Content/Accept",      "Reward/Collect",
                                         "PlazzRewardUI/Content/Collect", "TipHaveBigLeveoOpen/Content/Lobby",
                                         "RateGameUI2/Content/No",        "BingoRuler_new/content/Close",
                                         "BingoRuler/content/Close",      "ShapesRules/content/Close"};

// The counter is atomic because the balance part creates bots on several threads at once. The
// names bot1, bot2 and so on keep their devices apart.
std::string NewDevice() {
  static std::atomic<int> count = 0;
  return fmt::format("bot{}", ++count);
}

double HoursUntilMorning() {
  constexpr int kMorning = 9;
  const std::time_t now = std::time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  // Lands on nine o'clock of the next calendar day whatever the hour: at 15:30 it gives 24 + 9 -
  // 15 - 0.5 = 17.5 hours, and at 01:00 it gives 32.
  return 24 + kMorning - local.tm_hour - local.tm_min / 60.0;
}

// Judges a card by the height of its middle cell alone, so a card of another page is one whose
// middle lies above or below the screen.
bool IsOnThisPage(const Json& card) {
  constexpr size_t kMiddleCell = 12;
  const int y = card["at"].Items().at(kMiddleCell).Items().at(1).AsInt();
  return y > 0 && y < Scene::kReferenceSize.y;
}

/// The pixels of the cells whose number has been called and is not yet daubed.
std::vector<Json> DueCells(const Json& card, const std::vector<Json>& called) {
  if (card["state"].Text() != "Playing") return {};
  const std::vector<Json> numbers = card["numbers"].Items(), daubed = card["daubed"].Items(), at = card["at"].Items();
  std::vector<Json> due;
  // The three lists run in parallel: index i is the same cell in each.
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (!daubed[i].AsBool() && std::ranges::count(called, numbers[i])) due.push_back(at[i]);
  }
  return due;
}

}  // namespace

Bot::Bot(int seed) : OtherPlayer(NewDevice(), {"--offline", "--seed", std::to_string(seed)}) {
  WaitHours(HoursUntilMorning());
}

// The command takes whole seconds, so 12 hours are sent as 43200.
void Bot::WaitHours(double hours) { Command(fmt::format("clock {:.0f}", hours * 3600)); }

void Bot::SetCallSpeed(int level) { Command(fmt::format("store {} {}", SampleDataKey::callnumberSpeed, level)); }

Json Bot::Stats() {
  Json stats = Command("stats");
  // Callers that drop the result still call this for the check. The speed parts also rely on each
  // call starting a new stretch for the timings.
  if (!stats["errors"].Items().empty()) throw std::runtime_error("guarded errors: " + stats["errors"].Dump());
  return stats;
}

void Bot::Wait() {
  Step(kReactionTime);
  if (!glances) return;
  Command("draw on");
  Step(Driver::kFrameTime);
  Command("draw off");
}

void Bot::WaitWhile(const std::string& what, const std::function<bool()>& busy) {
  // The condition is asked before the first wait, so one that is already false costs no game time.
  for (double waited = 0; busy(); waited += kReactionTime) {
    if (waited > kPatience) {
      const std::string picture = std::filesystem::temp_directory_path() / "lumenfold-stuck.png";
      Shot(picture);
      throw std::runtime_error(fmt::format("the bot waits in vain for {}; see {}", what, picture));
    }
    Wait();
  }
}

// Goes through the whole list even after a hit, and reports what was shown rather than what was
// closed. Callers therefore look again until a pass finds nothing.
bool Bot::DismissPopup() {
  bool anyShown = false;
  for (const char* button : kPopupButtons) {
    if (!IsShown(button)) continue;
    anyShown = true;
    TryTap(button);
  }
  return anyShown;
}

void Bot::DecideOnBoxes() {
  if (!IsShown("Box/Open")) return;
  // Exactly enough keys will do: 10 keys open a box that needs 10, while 9 cancel it.
  TryTap(Own("keyCount") >= std::stoi(TextOf("Box/Open/Needkey")) ? "Box/Open" : "Box/Cancel");
}

void Bot::ReturnToLobby() {
  // A popup may still arrive after the lobby first looks free, so three free looks in a row are
  // needed. Any busy look sets the count back to 0.
  constexpr int kQuietLooks = 3;
  int quiet = 0;
  WaitWhile("the lobby", [&] {
    DecideOnBoxes();
    TryTap("Buttons/Lobby");
    // DismissPopup stands first so that it runs at every look; behind another condition, the short
    // circuit could skip it.
    const bool busy = DismissPopup() || !IsShown("ClassLevelList") || IsShown("GameResUpdateUI");
    quiet = busy ? 0 : quiet + 1;
    return quiet < kQuietLooks;
  });
}

void Bot::BecomeVeteran() {
  constexpr int kFastestCalls = 5;
  ReturnToLobby();
  Command("player level 30");
  Command("player diamonCount 1000000");
  Command("player keyCount 10000");
  SetCallSpeed(kFastestCalls);
  // The lobby unlocks its rooms when it is opened anew.
  EnterRoom(1, Cards::Two);
  PlayRound();
  ReturnToLobby();
}

// The last choice is taken by its place, index 4 of 5, but the two-card one by its label, so the
// loop relies on a choice of that name being in the list.
std::string Bot::CardChoice(Cards cards) {
  for (int index = 0;; ++index) {
    const std::string choice = fmt::format("CardSelect/#{}", index);
    if (cards == Cards::Most ? index == kCardChoices - 1 : TextOf(choice + "/Name") == "2 Cards") return choice;
  }
}

bool Bot::EnterRoom(int room, Cards cards) {
  constexpr double kRulesDelay = 2;
  // Rooms count from 1 and the list's children from 0, so room 1 is `#0`.
  TapWhenReady(fmt::format("ClassLevelList/#{}", room - 1));
  Until("CardSelect");
  // The rules may open a little after the screen does. Without this step the next wait could find
  // no popup and end too early.
  Step(kRulesDelay);
  WaitWhile("the rules to close", [&] { return DismissPopup(); });
  const std::string choice = CardChoice(cards);
  TapWhenReady(choice);
  // A false return comes before the start button is tapped, so the bot is then still on the card
  // screen. Diamonds equal to the price are enough.
  if (Own("diamonCount") < std::stoi(TextOf(choice + "/Count"))) return false;
  TapWhenReady("content/StartGame");
  Until("CardCotant");
  return true;
}

void Bot::DaubCalls(const Json& round) {
  const std::vector<Json> called = round["called"].Items();
  bool dueElsewhere = false;
  for (const Json& card : round["cards"].Items()) {
    const std::vector<Json> due = DueCells(card, called);
    if (!IsOnThisPage(card)) {
      // Cells of the other page can't be reached by a tap now, so they are only remembered as a
      // reason to turn the page.
      dueElsewhere |= !due.empty();
      continue;
    }
    for (const Json& at : due) Command(fmt::format("tap {} {}", at.Items()[0].AsInt(), at.Items()[1].AsInt()));
  }
  // Turning the page must come last, since the pixels above were read with this page in view. The
  // next look daubs the other one.
  if (dueElsewhere) {
    TryTap("ChangeCard");
  } else {
    TryTap("EndButton");
  }
}

void Bot::PlayRound() {
  // Until the first ball, the state may still be the last round's.
  WaitWhile("the first ball", [&] { return Command("round")["called"].Items().empty(); });
  WaitWhile("the round's end", [&] {
    // The command may fail once the round has gone; that ends the wait just as `GameOver` does.
    const Json round = TryCommand("round");
    if (!round["ok"].AsBool() || round["state"].Text() == "GameOver") return false;
    DaubCalls(round);
    if (usesPowerUps) TryTap("PropIcon");
    return true;
  });
}

void Bot::CollectDailyBonus() {
  TapWhenReady("Dalay");
  TapWhenReady("DailyBounsUI/Content/Collect");
  // The calendar has to be gone before the next tap is meant for the lobby beneath it.
  WaitWhile("the calendar to close", [&] { return IsShown("DailyBounsUI"); });
}

void Bot::CollectTimedBonus() {
  constexpr double kRefreshTime = 1.5;
  // Gives the button time to follow a clock that was just moved. The tap may fail, as the bonus
  // need not be due.
  Step(kRefreshTime);
  TryTap("TimedBonus/Collect");
}
