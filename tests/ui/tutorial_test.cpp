/*
 * Plays tutorial steps in a bingo room and logs what their host hears as "+n" for a start and "-n"
 * for an end. The log shows missing, repeated and misplaced calls at once, while the saved state
 * shows whether a step counts as done for the account.
 */
#include <fmt/core.h>

#include "bingo/round_tutorial.h"
#include "data/account_data.h"
#include "support/journeys/round_journey.h"

using namespace TouristGuideManager;

namespace {

struct Host : Component, ITouristGuide {
  void StartGuide(int index) override { heard += fmt::format("+{}", index); }
  void EndGuide(int index) override { heard += fmt::format("-{}", index); }
  std::string heard;
};

class Tutorial : public RoundJourney {
  void SetUp() override {
    OpenRoom(GamePlayType::ClassBingo, 1, 2);
    host = Object::Create("Host")->Add<Host>();
  }

 protected:
  Ref<Host> host;
};

TEST_F(Tutorial, AStepIsShownOncePerAccountAndEndsOnATapOrByItself) {
  TouristGuide(1, host);
  Step(1);
  Tap("1");
  Tap("1");
  // Long enough for the step to end by itself, so a second "-1" would be heard if the taps had not
  // settled it.
  Step(6);
  TouristGuide(1, host);
  Step(1);
  EXPECT_EQ(host->heard, "+1-1");

  AccountDataManager::Close();
  // Progress belongs to the account, so a new one starts at -1 and sees the step again.
  AccountDataManager::Init("another");
  EXPECT_EQ(GetTouristGuideState(1), -1);
  TouristGuide(1, host);
  Step(6);
  EXPECT_EQ(host->heard, "+1-1+1-1");
  EXPECT_EQ(GetTouristGuideState(1), kDone);

  // Finishing the jump index makes every step count as done, even 77, which was not shown.
  SetTouristGuideState(jumpTouristGuideIndex, kDone);
  EXPECT_EQ(GetTouristGuideState(77), kDone);
}

TEST_F(Tutorial, TheRoomTutorialWalksThroughItsFourSteps) {
  TouristGuide(3, host);
  Step(3);
  for (int step = 3; step <= 6; ++step) {
    // The state is saved after the last of the steps, not after each one.
    EXPECT_EQ(GetTouristGuideState(3), -1);
    TapWhenReady("Arrow/Button");
    Step(1);
    EXPECT_FALSE(IsShown("Arrow"));
    if (step < 6) ZevaGameTouristGuideUICtrl::instance->ContiuneTouristGuide();
  }
  EXPECT_EQ(host->heard, "+3-3-4-5-6");
  EXPECT_EQ(GetTouristGuideState(3), kDone);
}

}  // namespace
