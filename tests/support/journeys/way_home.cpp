/*
 * Leads the game back to the lobby by pressing one way out per second. The lobby has to stay on
 * top for three checks in a row, so a popup that comes late is still dealt with.
 */
#include "support/journeys/way_home.h"

#include <fmt/core.h>

#include "engine/input/input.h"

namespace {

/// The buttons that lead out of a screen, the most direct first.
constexpr std::array kWaysOut{"ReturnLoabby", "Lobby",   "Cancel", "No",        "NoBuy", "Close", "CloseButton", "Sure",
                              "Surre",        "Collect", "Accept", "GustLogin", "Home",  "Ok",    "menu"};

Ref<Object> ReachableWayOut() {
  const std::vector<Ref<Object>> shown = ActiveObjectsIn(&Scene::Get().Root());
  // The names form the outer loop, so a more direct way out wins wherever it is on the screen. A
  // button that is covered by something else is passed over, as a press would not reach it.
  for (const char* name : kWaysOut) {
    for (const Ref<Object>& object : shown) {
      if (object->name == name && Input::PressTarget(object->WorldRect().Center()) == object) return object;
    }
  }
  return nullptr;
}

bool LobbyIsOnTop() {
  const Ref<Object> lobby = FindShown("DaTing"), touched = Input::HitTest({0, 0});
  return lobby && touched && touched->IsInside(*lobby);
}

}  // namespace

void FindWayHome(Journey& game) {
  constexpr int kMostSeconds = 120, kQuietSeconds = 3;
  int quiet = 0;
  for (int second = 0; second < kMostSeconds && quiet < kQuietSeconds; ++second) {
    quiet = LobbyIsOnTop() ? quiet + 1 : 0;
    // Nothing is pressed while the lobby is on top, or its own buttons could lead away again.
    if (const Ref<Object> wayOut = quiet == 0 ? ReachableWayOut() : nullptr) TapObject(wayOut);
    game.Step(1);
  }
  if (quiet == kQuietSeconds) return;

  const Ref<Object> touched = Input::HitTest({0, 0});
  std::string screens;
  for (const Ref<Object>& screen : Shown("UIRoot")->Children())
    screens += screen->ActiveSelf() ? " " + screen->name : "";
  throw std::runtime_error(
      fmt::format("no way home from{}; on top: {}", screens, touched ? touched->Path() : "nothing"));
}
