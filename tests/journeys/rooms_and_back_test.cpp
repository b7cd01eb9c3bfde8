// Into a room from the lobby, and out again by Continue or by the lobby button, by real taps.

#include <fmt/core.h>

#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "rooms/classic/variants/plane_room.h"
#include "support/journeys/lobby_journey.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kPlanePosition = 8, kChoices = 5;

class RoomsAndBack : public LobbyJourney {
 protected:
  /// From the end of a round, past whatever it has earned, by one of the results' buttons (or the puzzle map's).
  void LeaveResultsBy(const std::string& button, const std::string& destination) {
    for (int second = 0; second < 120 && !IsShown(destination); ++second) {
      for (const std::string& way : {std::string("Box/Cancel"), std::string("PlayerUpLevel/Content/Reward/Collect"),
                                     std::string("PlazzRewardUI/Content/Collect"), "Buttons/" + button,
                                     "PlazzHomeUI/Content/Buttons/Buttons/" + button}) {
        if (IsShown(way)) TryCommand("tap " + way);
      }
      Step(1);
    }
    Until(destination, 1);
    Step(1.5);
  }

  void OpenSettings() {
    Tap("TopBar/Set");
    Step(0.6);
  }
  void CloseSettings() {
    Tap("BingoSet/Content/Close");
    Step(0.6);
  }
};

TEST_F(RoomsAndBack, EveryChoiceAfterAPlaneRoundBuildsACardThatCanWinAtThePriceShown) {
  BootToLobby(30);
  PlayerGlobalData::SetPlayerDiamonCount(100000);
  EnterLevel(kPlanePosition, 2);
  PlayByHand();
  FinishRound();

  for (int choice = 0; choice < kChoices; ++choice) {
    LeaveResultsBy("Contiune", "CardSelect");
    const std::string path = fmt::format("CardSelect/#{}", choice);
    SCOPED_TRACE(TextOf(path + "/Name"));
    const int bought = std::stoi(TextOf(path + "/Name"));
    const int price = std::stoi(TextOf(path + "/Count"));
    PlanCards(std::vector<int>(bought, 1));
    const int64_t before = PlayerGlobalData::PlayerDiamonCount();
    Tap(path);
    Tap("content/StartGame");
    Until("CardCotant");

    EXPECT_EQ(before - PlayerGlobalData::PlayerDiamonCount(), price);
    EXPECT_EQ(price, bought * BingoDataMannager::perCardBet());
    // The strip takes the place of one card bought, and only the others can make the bingo that pays.
    ASSERT_GE(bought, 2);
    EXPECT_EQ(std::ssize(room().cards()), bought - 1);
    EXPECT_TRUE(dynamic_cast<ClassBingoFeiJiGameUICtrl&>(room()).specilPanel);
    PlayByHand();
    FinishRound();
    EXPECT_TRUE(std::ranges::any_of(room().cards(), [](const Card& card) { return card->bingoCount() > 0; }));
  }
}

TEST_F(RoomsAndBack, LeavingARoomFindsTheMusicAsThePlayerLeftIt) {
  BootToLobby(30);  // No level to unlock, whose notice would stand in the way.
  ASSERT_THAT(audio.Looping(), ElementsAre("background"));
  for (const bool musicOn : {true, false}) {
    SCOPED_TRACE(musicOn ? "music on, as it came" : "music turned off");
    if (!musicOn) {
      OpenSettings();
      Tap("Opretions/Music");
      CloseSettings();
      ASSERT_THAT(audio.Looping(), IsEmpty());
    }
    EnterLevel(1, 1);
    EXPECT_THAT(audio.Looping(), IsEmpty());
    FinishRound();
    LeaveResultsBy("Lobby", "ClassLevelList");

    EXPECT_EQ(AccountDataManager::GetInt(SampleDataKey::canPlayMusiceSoundkey, 1), musicOn ? 1 : 0);
    EXPECT_EQ(audio.Looping(), musicOn ? std::vector<std::string>{"background"} : std::vector<std::string>{});
    OpenSettings();
    EXPECT_EQ(IsShown("Opretions/Music/On"), musicOn);
    CloseSettings();
  }
}

}  // namespace
