/*
 * Drives the game from its start screen to the idle lobby, and from there through the bet screen
 * into a room. Both ways of booting end in `EnterLobby`, which may change the player's level and
 * then hands over to `ReachLobby`, the part that works on a bare `Player`. Progress is made by
 * stepping the game until a screen shows or goes.
 */
#include "support/journeys/lobby_journey.h"

#include <fmt/core.h>

#include "bingo/navigation.h"
#include "bingo/top_bar.h"
#include "data/player_global_data.h"
#include "support/local_server.h"

namespace {

constexpr double kPollTime = 0.2;

// Patience is counted in stepped seconds, so a path that stays is polled some 300 times before
// this throws. A path that is not shown costs no step.
void AwaitGone(Player& player, const std::string& path) {
  constexpr double kPatience = 60;
  for (double waited = 0; player.IsShown(path); waited += kPollTime) {
    if (waited > kPatience) throw std::runtime_error(path + " does not go away");
    player.Step(kPollTime);
  }
}

}  // namespace

void ReachLobby(Player& player) {
  player.Until("DaTing", 60);
  AwaitGone(player, "GameResUpdateUI");
  // The consent prompt gets one more step to come up once the update screen has gone. Checked too
  // early, it would be missed and left over the lobby.
  player.Step(kPollTime);
  if (!player.IsShown("WelcomeUI")) return;
  player.TapWhenReady("WelcomeUI/Content/Accept");
  AwaitGone(player, "WelcomeUI");
}

void LobbyJourney::BootToLobby(int playerLevel, std::vector<std::string> flags) {
  Boot(std::move(flags));
  EnterLobby(playerLevel);
}

void LobbyJourney::BootToLobby(int playerLevel, const LocalServer& server) {
  std::vector<std::string> flags = server.GameFlags();
  std::erase(flags, "--realtime");
  Boot(std::move(flags));
  if (!StepUntil([] { return PlayerData::i().isLogin; })) throw std::runtime_error("the game does not log in");
  EnterLobby(playerLevel);
}

void LobbyJourney::EnterLobby(int playerLevel) {
  Until("DaTing", 60);
  // The level changes while the lobby is already up, so the top bar has to be told to show it.
  if (playerLevel != 1) {
    PlayerGlobalData::SetPlayerCurrentLevel(playerLevel);
    TopBarCtrl::RefreshCurrent();
  }
  ReachLobby(*this);
}

void LobbyJourney::TapLevel(int position) { TapWhenReady(LevelItem(position)); }

void LobbyJourney::EnterLevel(int position, int cards) {
  constexpr int kCardChoices = 5;
  TapLevel(position);
  Until("CardSelect");
  Step(2.5);
  if (IsShown("RulerContent")) {
    TapWhenReady("content/Close");
    Step(1);
  }
  const std::string name = fmt::format("{} {}", cards, cards == 1 ? "Card" : "Cards");
  // For three cards this looks for "3 Cards" under #0, #1 and so on up to #4, and throws after the
  // fifth miss.
  int choice = 0;
  while (TextOf(fmt::format("CardSelect/#{}/Name", choice)) != name) {
    if (++choice == kCardChoices) throw std::runtime_error("the bet screen offers no choice of " + name);
  }
  Tap(fmt::format("CardSelect/#{}", choice));
  if (BingoDataMannager::CardCount != cards) throw std::runtime_error("the bet screen does not take " + name);
  Tap("content/StartGame");
  Until("CardCotant");
}

void LobbyJourney::ReopenLobby() {
  GameTypeMannager::instance().CloseDating();
  GameTypeMannager::instance().OpenDating();
  Step(kPollTime);
}
