// A new player's way from the lobby through a round and back.

#include "support/journeys/lobby_journey.h"

namespace {

using FirstRound = LobbyJourney;

TEST_F(FirstRound, EarnsALevelAndSurvivesAnAccountSwitch) {
  BootToLobby();
  TapLevel(1);
  TapWhenReady("BingoRuler_new/content/Close");
  TapWhenReady("StartGame");
  Until("ClassBingo1");
  EXPECT_FALSE(IsShown("DaTing"));
  PlayByHand();
  FinishRound();

  Until("PlayerUpLevel", 60);
  // The loop taps Box/Open once a second until Buttons/Lobby shows and stops after 60 rounds at
  // most; the tap below then settles whether the button came.
  for (int second = 0; second < 60 && !IsShown("Buttons/Lobby"); ++second) {
    TryCommand("tap Box/Open");
    Step(1);
  }
  TapWhenReady("Buttons/Lobby");
  TapWhenReady("TipHaveBigLeveoOpen/Content/Lobby");
  Until("DaTing");
  Step(3);
  EXPECT_EQ(TextOf("PlayerLevel/PlayerLevel"), "LV.2");
  // Read off the screen before the account switch, so the check after it compares with what this
  // player had and needs no fixed amount.
  const std::string diamonds = TextOf("TopBar/Diamond/Count");

  TapWhenReady("TopBar/Set");
  TapWhenReady("Opretions/Account");
  TapWhenReady("GustLogin");
  ReachLobby(*this);
  EXPECT_EQ(TextOf("PlayerLevel/PlayerLevel"), "LV.2");
  EXPECT_EQ(TextOf("TopBar/Diamond/Count"), diamonds);
}

}  // namespace
