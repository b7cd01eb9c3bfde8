// Random input from the lobby. `EveryLevel` does the same inside each room.

#include "support/journeys/lobby_journey.h"
#include "support/journeys/way_home.h"
#include "support/local_server.h"

namespace {

class Monkey : public LobbyJourney {
 protected:
  void Roam() {
    Command("draw on");
    Command("monkey 10");
    Command("draw off");
    for (int stretch = 0; stretch < 8; ++stretch) {
      Command("monkey 100");
      FindWayHome(*this);
    }
  }
};

TEST_F(Monkey, RoamsANewGameOffline) {
  BootToLobby();
  Roam();
}

TEST_F(Monkey, RoamsAllLevelsOnline) {
  const LocalServer server;
  BootToLobby(20, server);
  Roam();
}

}  // namespace
