/*
 * Checks the questions and offers that the lobby puts to the player: consent, quitting, rating,
 * promoted games, invitations and purchases. Each test brings the saved state or the wall clock to
 * the point where a prompt is due, answers it, and then looks at the opened links, the quit
 * request or the balances. Most prompts are decided on entering the lobby, so a changed condition
 * takes effect after the lobby is reopened.
 */
#include "core/message_bus.h"
#include "data/history_records.h"
#include "data/player_global_data.h"
#include "engine/base/application.h"
#include "lobby/lobby.h"
#include "lobby/prompts/consent.h"
#include "lobby/prompts/rating.h"
#include "support/journeys/lobby_journey.h"
#include "ui/ui_manager.h"

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

namespace {

class Prompts : public LobbyJourney {
 protected:
  void ComeBackAfterHours(double hours) {
    // Moves the wall clock without stepping the game, so days can pass at once. The lobby is
    // reopened afterwards because that is when the rating prompt is considered.
    Clock::ShiftWall(hours * 3600);
    ReopenLobby();
  }
};

TEST_F(Prompts, ConsentIsAskedOnceTheStartScreenHasGoneAndOnlyUntilItIsGiven) {
  Boot();
  Until("DaTing");
  Step(0.5);
  // The lobby is already there, but the start screen may still cover it, so the consent must not
  // be up yet.
  EXPECT_FALSE(IsShown("WelcomeUI"));
  TapWhenReady("WelcomeUI/Content/Terms");
  Tap("WelcomeUI/Content/privacy");
  EXPECT_FALSE(IsShown("GameResUpdateUI"));
  EXPECT_THAT(driver().openedUrls, ElementsAre(EndsWith("terms.html"), EndsWith("policy.html")));
  // While consent is pending the popup has to keep taps away from the levels behind it.
  EXPECT_FALSE(TryCommand("tap " + LevelItem(1))["ok"].AsBool());

  Step(0.5);
  Tap("WelcomeUI/Content/Close");
  // Closing the popup without accepting asks the application to quit. The flag is read and reset
  // in one go, so that the test can carry on and accept.
  EXPECT_TRUE(std::exchange(Application::Get().quitRequested, false));
  EXPECT_FALSE(WelcomeUICtrl::isAcceptPrivate());

  EXPECT_EQ(PlayerDeatilData::i().OpenThemeCount, 2);
  Tap("WelcomeUI/Content/Accept");
  Step(0.6);
  EXPECT_EQ(PlayerDeatilData::i().OpenThemeCount, 1) << "the first-entry step follows the consent";
  ReopenLobby();
  EXPECT_FALSE(IsShown("WelcomeUI"));
}

TEST_F(Prompts, TheBackKeyAsksBeforeQuitting) {
  BootToLobby();
  Back();
  Step(0.5);
  Tap("ForMark");
  EXPECT_THAT(driver().openedUrls, ElementsAre(PlayerGlobalData::appQuitReconmentAppUrl()));
  Tap("QuitUI/Content/No");
  Step(0.4);
  EXPECT_FALSE(IsShown("QuitUI") || Application::Get().quitRequested);
  Back();
  Step(0.5);
  Tap("QuitUI/Content/Yes");
  EXPECT_TRUE(Application::Get().quitRequested);
}

TEST_F(Prompts, ARatingIsAskedForAfterThreeDaysAndPaidOnce) {
  BootToLobby(3);
  ComeBackAfterHours(71.9);
  EXPECT_FALSE(IsShown("RateGameUI2"));
  // 71.9 + 0.1 hours make exactly three days, so the prompt is absent just before the limit and
  // present at it.
  ComeBackAfterHours(0.1);
  Step(0.5);
  // Regaining focus earns nothing before the store has been opened.
  Command("focus");
  EXPECT_FALSE(IsShown("RewardMessageBox"));

  const int64_t coins = PlayerGlobalData::PlayerCoinCount();
  Tap("RateGameUI2/Content/Yes");
  EXPECT_THAT(driver().openedUrls, ElementsAre(PlayerGlobalData::appMarketUrl()));
  // Coming back from the store shows up as a regained focus. Three of them must still pay the 1000
  // coins only once.
  for (int i = 0; i < 3; ++i) Command("focus");
  EXPECT_EQ(TextOf("RewardMessageBox/Content/TipText"), "Thank you very much!");
  TapWhenReady("Sure");
  Step(6);
  EXPECT_EQ(PlayerGlobalData::PlayerCoinCount(), coins + 1000);
  ReopenLobby();
  EXPECT_FALSE(IsShown("RateGameUI2"));
}

TEST_F(Prompts, BeginnersAndThoseWhoRefusedAreNotAskedForARating) {
  BootToLobby(2);
  ComeBackAfterHours(100);
  EXPECT_FALSE(IsShown("RateGameUI2"));
  // Level 3 is the lowest that is asked. The 100 hours have already passed, so raising the level
  // is enough to bring up the prompt.
  PlayerGlobalData::SetPlayerCurrentLevel(3);
  ReopenLobby();
  Step(0.5);
  Tap("RateGameUI2/Content/No");
  Step(1);
  ReopenLobby();
  EXPECT_FALSE(IsShown("RateGameUI2"));
}

TEST_F(Prompts, OnlyFourStarsOrMoreLeadToTheStore) {
  BootToLobby(5);
  // Opens the star prompt afresh for each answer and returns the state that was saved, so the
  // calls below can follow one another.
  const auto answer = [&](const char* star, const std::string& button) {
    UIManager::instance().OpenUI({"Prefabs/RateGameUI", "RateGameUI"});
    Step(0.6);
    Tap(star);
    Tap("RateGameUI/Content/" + button);
    Step(0.6);
    EXPECT_FALSE(IsShown("RateGameUI"));
    return PlayerGlobalData::gameRateState();
  };
  // Five stars alone do not open the store: Later and No only record the answer, and Later also
  // notes the level. Three stars are submitted as a rating but open no link either.
  EXPECT_EQ(answer("Star5", "Later"), RateState::Later);
  EXPECT_EQ(PlayerGlobalData::gameRateLastLevel(), 5);
  EXPECT_EQ(answer("Star5", "No"), RateState::Refused);
  EXPECT_EQ(answer("Star3", "Submit"), RateState::Rated);
  EXPECT_THAT(driver().openedUrls, IsEmpty());
  answer("Star4", "Submit");
  EXPECT_THAT(driver().openedUrls, ElementsAre(PlayerGlobalData::appMarketUrl()));
}

TEST_F(Prompts, APromotedGameOpensItsOwnLink) {
  // The setting's number and the icon's index are both 8, which shows that an icon uses its own
  // link and not a neighbour's.
  BootToLobby(1, {"--set", "promotedGame8=https://example.com/eighth"});
  Tap("MoreGames");
  Step(0.6);
  Tap("IconList/Viewport/Content/#8");
  EXPECT_THAT(driver().openedUrls, ElementsAre("https://example.com/eighth"));
  Tap("MoreGameUI/Content/Close");
  Step(0.6);
  EXPECT_FALSE(IsShown("MoreGameUI"));
}

TEST_F(Prompts, InvitationsAndOffersArePaidInTheLobby) {
  BootToLobby();
  const int64_t diamonds = PlayerGlobalData::PlayerDiamonCount();
  PlayerData::i().inviteReward = 4;
  // The message is sent twice for one pending reward. There must be a single payment of 60
  // diamonds and a single recorded event.
  for (int i = 0; i < 2; ++i) MessageManger::SendMessage(ProjectMessage::HaveInviteMessage);
  Step(0.1);
  EXPECT_EQ(TextOf("TipText"), "For Inivite 4 Friends");
  TapWhenReady("Sure");
  Step(5);
  EXPECT_EQ(PlayerGlobalData::PlayerDiamonCount(), diamonds + 60);
  EXPECT_EQ(PlayerEventRcoder::GetEventsByType(PlayerEvent::IniviteFirend).size(), 1);

  // Offer 200 must not remove the advertisements, while offer 1 does.
  DatingUICtrl::instance->ShowRewarMesses(200);
  EXPECT_EQ(PlayerGlobalData::playerBuyRemoveAd(), 0);
  DatingUICtrl::instance->ShowRewarMesses(1);
  EXPECT_EQ(PlayerGlobalData::playerBuyRemoveAd(), 1);
}

}  // namespace
