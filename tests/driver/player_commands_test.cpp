/*
 * Checks that the driver's commands change stored player data and single keys, and refuse unknown
 * names, missing values and wrong types.
 */
#include "data/player_data.h"
#include "support/journeys/journey.h"

TEST_F(Journey, TheDriverChangesStoredValuesAndRefusesWhatDoesNotFit) {
  Boot();
  Step(0.5);
  Command("player name Ann Lee");
  // More than 32 bits can hold, so a narrowing on the way would show.
  Command("player coinCount 5000000000");
  for (const char* bad : {"player level high", "player level 1.5", "player luck 3", "player level", "store key x"}) {
    EXPECT_FALSE(TryCommand(bad)["ok"].AsBool()) << bad;
  }
  // Makes the next command load the player from the store.
  PlayerData::Destroy();
  const Json player = Command("player")["player"];
  EXPECT_EQ(player["name"].Text(), "Ann Lee");
  EXPECT_EQ(player["coinCount"].AsLong(), 5000000000);
  EXPECT_EQ(player["level"].AsInt(), 1);

  EXPECT_TRUE(Command("store key")["value"].IsNull());
  Command("store key 4");
  EXPECT_EQ(Command("store key")["value"].AsInt(), 4);
}
