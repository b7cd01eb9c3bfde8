/*
 * Plays the game by scripted taps and stepped time, and checks when ads appear, what runs around
 * them and what a watched video pays. The fixture boots the game, and its helpers lead to places
 * where an ad may come and report whether one did. Actions made by Note append to one shared list,
 * so a test compares the order of callbacks. The offer wall tests stand apart: they drive its
 * controller directly, with or without a local web server, and look at the preference it stores.
 */
#include "bingo/navigation.h"
#include "core/app_const.h"
#include "data/player_global_data.h"
#include "engine/base/application.h"
#include "engine/base/preferences.h"
#include "platform/ads/offer_wall_service.h"
#include "store/ads/ads_manager.h"
#include "store/ads/gap_hint.h"
#include "store/ads/offer_wall.h"
#include "store/ads/second_network_controller.h"
#include "support/journeys/store_journey.h"
#include "support/web_server.h"
#include "ui/ui_manager.h"

using Global = PlayerGlobalData;
using testing::ElementsAre;

namespace {

class Ads : public StoreJourney {
 protected:
  static AdsSuperManager& ads() { return AdsSuperManager::instance(); }

  // The outage is set from the boot, so it already covers the first load; the second stepped after
  // Init gives that load time to finish or fail.
  void StartAds(const std::string& outages = "") {
    BootToStore({"--set", "outages=" + outages});
    ads().Init();
    Step(1);
  }
  Action<> Note(const std::string& step) {
    return [this, step] { steps.push_back(step); };
  }
  /// Waits a moment for an ad, and closes it if one comes.
  bool AdCame() {
    Step(0.3);
    // The poster is looked for once, 0.3 seconds in; the 1.5 seconds that follow pass whether or
    // not an ad came.
    const bool came = IsShown("HouseAd/Poster");
    if (came) Tap("HouseAd/Close");
    Step(1.5);
    return came;
  }
  /// Leaves a round's results by one of its buttons.
  bool AdAfterResults(const std::string& button) {
    GameTypeMannager::instance().OpenSummrayUI();
    TapWhenReady("Buttons/" + button);
    return AdCame();
  }
  /// Enters a room from the lobby and leaves it by its menu.
  bool AdAfterLeavingARoom() {
    EnterLevel(1, 1);
    AwaitFirstBall();
    Tap("menu");
    TapWhenReady("ReturnLoabby");
    return AdCame();
  }

  std::vector<std::string> steps;
};

TEST_F(Ads, InterstitialsComeOnTheirOccasionsUntilTheyAreRemoved) {
  Boot({"--set", "isCloseAds=false"});
  Until("HouseAd/Poster", 60);
  EXPECT_FALSE(IsShown("GameResUpdateUI"));
  EXPECT_FALSE(IsShown("WelcomeUI")) << "the lobby starts after the ad";
  Tap("HouseAd/Close");
  Step(0.3);
  ReachLobby(*this);
  Global::SetPlayerCurrentLevel(30);

  // The key pack bought at the end of the first pass also removes the ads, so the second pass
  // repeats the same occasions and expects none.
  for (const bool adsAreOn : {true, false}) {
    for (const GamePlayType type : {GamePlayType::ClassBingo, GamePlayType::SpecilBingo}) {
      currentPlayType = type;
      // With both counters reset for each play type, the first Contiune passes without an ad and
      // the second brings one while ads are on.
      Global::SetPlayerIntoCurrentLevelTimes(1);
      Global::nowTimeIntoGamePlayTimes = 0;
      EXPECT_FALSE(AdAfterResults("Contiune"));
      EXPECT_EQ(AdAfterResults("Contiune"), adsAreOn);
      EXPECT_TRUE(IsShown("StartGame"));
      UIManager::instance().CloseAll();
      EXPECT_EQ(AdAfterResults("Lobby"), adsAreOn);
      EXPECT_TRUE(IsShown("DaTing"));
    }
    EXPECT_EQ(AdAfterLeavingARoom(), adsAreOn);
    Tap("Key/Add");
    Step(0.6);
    Tap("BuyButton");
    Confirm();
    UIManager::instance().CloseAll();
  }
}

TEST_F(Ads, TheActionsRunAroundTheAdAndAnotherIsLoaded) {
  StartAds();
  ads().ShowInterAd(Note("will"), Note("end"));
  EXPECT_TRUE(IsShown("AdsSuperManager/Mask"));
  // This call comes while the first ad is still pending, so it gets no ad: both its actions run at
  // once, ahead of the first call's.
  ads().ShowInterAd(Note("second will"), Note("second end"));
  Step(5);
  EXPECT_THAT(steps, ElementsAre("second will", "second end", "will"));
  Back();
  Step(0.5);
  EXPECT_EQ(steps.back(), "end");
  EXPECT_FALSE(IsShown("AdsSuperManager/Mask"));
  EXPECT_TRUE(ads().InterAdIsLoad());
}

TEST_F(Ads, AFailingServiceNeverHoldsTheGameUp) {
  StartAds("adLoad");
  // No ad is ready after the failed load. Switching the outage to showing lets the next load
  // succeed, which reaches the other failure: an ad that is loaded but does not open.
  Application::Get().settings["outages"] = "adShow";
  ads().ShowInterAd(Note("will"), Note("end"));
  ads().PlayVideoAD([&](bool) { steps.push_back("reward"); });
  EXPECT_THAT(steps, ElementsAre("will", "end"));

  Step(1);
  ASSERT_TRUE(ads().InterAdIsLoad());
  ads().ShowInterAd(Note("will"), Note("end"));
  EXPECT_FALSE(AdCame());
  EXPECT_THAT(steps, ElementsAre("will", "end", "will", "end"));
  EXPECT_FALSE(IsShown("AdsSuperManager/Mask"));
}

TEST_F(Ads, TheSwitchTurnsThemAllOff) {
  Boot({"--set", "isCloseAds=true"});
  ReachLobby(*this);
  Step(3);
  EXPECT_FALSE(IsShown("HouseAd"));
  EXPECT_FALSE(IsShown("FreeCoin"));
  EXPECT_FALSE(OfferWallService::IsConnected());
}

TEST_F(Ads, AVideoPaysOnlyWhenWatchedToItsEndEvenWithAdsRemoved) {
  Boot({"--set", "isCloseAds=false"});
  Until("DaTing", 60);
  Global::SetPlayerBuyRemoveAd(1);
  ReachLobby(*this);
  const int64_t diamonds = Global::PlayerDiamonCount();
  TapWhenReady("FreeCoin/FreeCoin");
  Until("HouseAd/Video/Earned", 10);
  Tap("HouseAd/Close");
  Step(3);
  EXPECT_EQ(Global::PlayerDiamonCount(), diamonds + 5);

  TapWhenReady("FreeCoin/FreeCoin");
  Step(3);
  Tap("HouseAd/Close");
  Step(6);
  EXPECT_EQ(Global::PlayerDiamonCount(), diamonds + 5);
  EXPECT_FALSE(IsShown("FreeCoin"));
}

TEST_F(Ads, TheSecondServiceLoadsOnlyWhenStartedInFull) {
  StartAds();
  ChartBoostSdkCtrl& second = ChartBoostSdkCtrl::instance();
  EXPECT_FALSE(second.InterstitialAdIsLoad());
  second.init("", "", false);
  Step(1);
  second.ShowInterstitialAd(Note("closed"));
  EXPECT_TRUE(AdCame());
  for (const double watched : {7, 1}) {
    ASSERT_TRUE(second.VideoAdIsLoad());
    second.ShowVideoAd([&](bool earned) { steps.push_back(earned ? "earned" : "cut short"); });
    Step(watched);
    Tap("HouseAd/Close");
    // The next round asserts that a video is ready, so one is loaded here before the loop returns.
    second.LoadVideoAd(nullptr);
    Step(1);
  }
  EXPECT_THAT(steps, ElementsAre("closed", "earned", "cut short"));
}

TEST_F(Ads, TheGapHintCallsBackTwiceAndGoes) {
  BootToStore();
  GapHintUI::ShowRestAdsUICtrl(Note("nearly"), Note("over"));
  Step(1);
  Step(0.85);
  EXPECT_THAT(steps, ElementsAre("nearly"));
  Step(0.3);
  EXPECT_THAT(steps, ElementsAre("nearly", "over"));
  EXPECT_FALSE(IsShown("GapHintUI"));
}

TEST(OfferWall, TheShareComesFromTheWebAndTheDrawIsKept) {
  TestWebServer web;
  std::atomic<int> fetches = 0;
  web.Get("/(\\w+)", [&](const httplib::Request& request, httplib::Response& response) {
    ++fetches;
    response.set_content(request.matches[1].str(), "text/plain");
  });
  web.Start();
  const auto start = [&](const std::string& answer) {
    Object::Create("Start")->Add<TapjoyController>()->url = web.Url("/" + answer);
    // When the draw is already stored, the wait below ends at once, so these two frames are what
    // gives the new controller time to act.
    StepFrames(2);
    EXPECT_TRUE(StepUntil([] { return Preferences::HasKey("SkipTapjoy"); }));
  };

  start("101");
  start("0");
  EXPECT_EQ(fetches, 1);
  EXPECT_FALSE(OfferWallService::IsConnected());

  Preferences::DeleteAll();
  Application::Get().settings["outages"] = "offerWall";
  // An answer that is no number is fetched but stored as 0, meaning not skipped. The next start
  // finds that draw and connects without a third fetch, although 101 would have made a fresh
  // installation skip.
  start("many");
  EXPECT_EQ(Preferences::GetInt("SkipTapjoy", -1), 0);
  EXPECT_FALSE(OfferWallService::IsConnected());
  Application::Get().settings.clear();
  start("101");
  EXPECT_EQ(fetches, 2);
  EXPECT_TRUE(OfferWallService::IsConnected());
}

TEST(OfferWall, WithoutTheWebSevenInTenInstallationsSkipIt) {
  constexpr int kInstallations = 200;
  int skipped = 0;
  for (int i = 0; i < kInstallations; ++i) {
    Preferences::DeleteAll();
    Object::Create("Start")->Add<TapjoyController>()->usedWeb = false;
    StepFrames();
    skipped += Preferences::GetInt("SkipTapjoy");
  }
  // The expected count is 140, and 120 to 160 pass. One standard deviation is about 6.5, so chance
  // alone seldom fails this.
  EXPECT_NEAR(skipped, 0.7 * kInstallations, 20);
}

}  // namespace
