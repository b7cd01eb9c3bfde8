/*
 * Tests two ways of choosing a level: the map of small levels inside one level, and the pager that
 * shows rooms page by page. The map tests write the number of small levels and the progress
 * directly, open the map, and compare the head's button with the small level whose bet screen
 * opens. The pager tests send swipes and arrow taps and recognise a page by the number on its
 * first room.
 */
#include <fmt/core.h>

#include "data/player_global_data.h"
#include "data/saved_events.h"
#include "lobby/levels/level_pager.h"
#include "rooms/classic/results_screen.h"
#include "support/journeys/results_journey.h"
#include "ui/overlay.h"
#include "ui/ui_manager.h"

namespace {

class SmallLevelMap : public ResultsJourney {
 protected:
  /// Opens the current level's map, and waits for the clouds.
  void Open(int smallLevels, int passed) {
    const int level = PlayerGlobalData::gameNowPlayTypeLevel;
    // The level's shared configuration is changed in place, and the progress saved, before the
    // screen is opened, because the map is laid out from both.
    const_cast<GameLevelConfig*>(PlayerGlobalData::GetLevelConfig(level, currentPlayType))->smallLevelCount =
        smallLevels;
    BingoDataMannager::SaveClassBingoSamllLevelPassCount(level, passed);
    // Closing comes first, so that a map from an earlier call is not taken for the new one when
    // m_Map is set.
    UIManager::instance().Close(UITypeDefine::ClassBingoLevelSelect);
    UIManager::instance().OpenUI(UITypeDefine::ClassBingoLevelSelect, [this](Ref<Object> screen) { m_Map = screen; });
    Step(1.5);
  }
  static std::string ButtonPath(int index) { return "LevelButtons/#" + std::to_string(index); }
  /// The small level that a tap opens the bet screen for, or 0.
  int Choose(int index) {
    // A button shows one of two children depending on whether its small levels are passed, and the
    // tap has to hit the visible one.
    Tap(ButtonPath(index) + (IsShown(ButtonPath(index) + "/Pass") ? "/Pass" : "/NoPass"));
    Step(1);
    return Chosen();
  }
  int Chosen() {
    // The stored small level may be left over from earlier, so it counts only while the bet screen
    // is shown. Closing that screen frees the map for the next tap.
    if (!IsShown("ClassBingoYaZhu")) return 0;
    UIManager::instance().Close(UITypeDefine::ClassBingoYaZhuUI);
    return PlayerGlobalData::gameNowPlaySmallLevel;
  }
  bool HeadIsOn(int index) const {
    // The head stands 60 units above its button, not on the button's own position.
    const Vec3 above = m_Map->Child("Content/Level/#0/" + ButtonPath(index))->Position() + Vec3{0, 60, 0};
    return glm::distance(m_Map->Child("Content/Common/HeadPic")->Position(), above) < 1;
  }

 private:
  Ref<Object> m_Map;
};

TEST_F(SmallLevelMap, ShowsTheProgressAndOpensReachedButtonsOnly) {
  // With 45 small levels each button stands for three. Seven passed fill buttons 0 and 1 and one
  // third of button 2, so button 2 opens number 8. A finished button opens its last one, which is
  // 3 for button 0, and button 3 is not reached yet.
  Open(45, 7);
  EXPECT_TRUE(HeadIsOn(2));
  EXPECT_EQ(TextOf(ButtonPath(2) + "/NoPass"), "1/3");
  EXPECT_EQ(Choose(3), 0);
  EXPECT_EQ(Choose(2), 8);
  EXPECT_EQ(Choose(0), 3);

  Tap("BackButton");
  Until("DaTing");
  Step(3);
  EXPECT_FALSE(IsShown("ClassLevelSelect"));
  EXPECT_FALSE(TipUIManagerCtrl::instance().inCloud);
}

TEST_F(SmallLevelMap, MovesOnByItselfAfterARound) {
  struct Case {
    int smallLevels, passed, played, head, next;
  };
  // Passing 7 stays on button 2 and offers 8, while passing 9 completes it and moves to button 3
  // and number 10. Replaying 3 with 20 passed leads to button 1, already finished, so its last
  // number 6 opens. After 45 the way starts over at button 0, which offers 3.
  for (const Case& round : {Case{45, 6, 7, 2, 8}, Case{45, 8, 9, 3, 10}, Case{15, 4, 5, 5, 6}, Case{45, 20, 3, 1, 6},
                            Case{45, 45, 45, 0, 3}}) {
    SCOPED_TRACE(fmt::format("{} of {} played", round.played, round.smallLevels));
    Open(round.smallLevels, round.passed);
    PlayerGlobalData::gameNowPlaySmallLevel = round.played;
    ClassBingoSummrayUICtrl::CheckHaveNewLevelOpen();
    // This saves the old progress once more, yet the count at the end must be the higher of the
    // two: 7 in the first case, and still 20 after the replay of 3.
    Open(round.smallLevels, round.passed);
    Step(3);
    EXPECT_TRUE(HeadIsOn(round.head));
    EXPECT_EQ(Chosen(), round.next);
    EXPECT_EQ(BingoDataMannager::GetClassBingoSamllLevelPassCount(1), std::max(round.passed, round.played));
  }
}

TEST_F(SmallLevelMap, AShortLevelHasOneSmallLevelToAButtonAndStopsAtItsLast) {
  // The event is queued by hand, without a played round, so that the map tries to move on when it
  // opens.
  CanSaveEventManager::instance().AddEvent(BingoNeedSaveEnvets::ClassHaveSamllLevelOpen, Json{{"level", 1}});
  Open(4, 3);
  Step(3);
  // The head goes to the last button, index 3, but no bet screen opens by itself. Buttons can
  // still be tapped, and with one small level to each, index 1 gives number 2.
  EXPECT_EQ(Chosen(), 0);
  EXPECT_TRUE(HeadIsOn(3));
  EXPECT_FALSE(IsShown(ButtonPath(4)));
  EXPECT_EQ(Choose(1), 2);
}

TEST_F(SmallLevelMap, EveryClassicLevelHasAMapAndALevelWithoutOneShowsNoButtons) {
  for (const GameLevelConfig& row : PlayerGlobalData::GetLevelConfigs(GamePlayType::ClassBingo)) {
    ChooseLevel(GamePlayType::ClassBingo, row.gameLevel);
    // With 14 passed the head is on index 14 only if each button stands for a single small level;
    // with three to a button it would be on index 4.
    Open(row.smallLevelCount, 14);
    EXPECT_TRUE(HeadIsOn(14)) << row.levelName;
  }
  ChooseLevel(GamePlayType::SpecilBingo, 1);
  // A themed level is opened with no small levels at all. The buttons stay hidden, but the way
  // back must still work.
  Open(0, 0);
  EXPECT_FALSE(IsShown("LevelButtons"));
  Tap("BackButton");
}

class LevelPager : public ResultsJourney {
 protected:
  void Open() {
    const GameAsset pager{"Prefabs/LevelPager", "LevelPager"};
    UIManager::instance().Close(pager);
    UIManager::instance().OpenUI(pager);
    Step(0.6);
  }
  /// Starts on a room's button, which must not take it for a tap.
  void Swipe(int pixels) { Command(fmt::format("drag 800 300 {} 300 0.1", 800 + pixels)); }
  // Waits for the slide to end before reading. A page has eight rooms, so the first numbers are 1,
  // 9 and 17.
  std::string FirstLevel() {
    Step(0.6);
    return TextOf("Room1/Number");
  }
};

TEST_F(LevelPager, TurnsBySwipesAndArrowsAndOpensTheTappedLevel) {
  ChooseLevel(GamePlayType::SpecilBingo, 1);
  Open();
  EXPECT_FALSE(IsShown("LevelPager/Left"));
  Swipe(-60);
  EXPECT_EQ(FirstLevel(), "1") << "too short";
  Swipe(-200);
  // Follows while the page is still sliding and must be ignored, or the pager would end at 17.
  Swipe(-200);
  EXPECT_EQ(FirstLevel(), "9") << "the second came during the slide";
  Tap("LevelPager/Right");
  EXPECT_EQ(FirstLevel(), "17");
  EXPECT_FALSE(IsShown("LevelPager/Right"));
  Swipe(-200);
  EXPECT_EQ(FirstLevel(), "17");
  Swipe(200);
  EXPECT_EQ(FirstLevel(), "9");
  EXPECT_EQ(DaTingPlayerLevelCtrl::instance->Child("GameSelect")->ChildCount(), 3) << "two pages take turns";
  EXPECT_FALSE(IsShown("SpecilBingoYaZhu"));

  // The pager opens again on the page where it was left. That page starts at 9, so its third room
  // is level 11.
  Open();
  Tap("Room3");
  Until("SpecilBingoYaZhu");
  EXPECT_EQ(PlayerGlobalData::gameNowPlayTypeLevel, 11);
  EXPECT_EQ(PlayerGlobalData::gameNowPlaySmallLevel, 11);
}

TEST_F(LevelPager, ALevelThatDoesNotExistCostsNothing) {
  Open();
  Tap("LevelPager/Right");
  Step(0.6);
  const int64_t diamonds = PlayerGlobalData::PlayerDiamonCount();
  Tap("Room8");
  Until("ErrorTip/Content/Surre");
  EXPECT_EQ(TextOf("ErrorTip/Content/Text"), "This level cannot be played in this version of the game.");
  Step(2);
  // The refusal has to come before card selection and before anything is paid.
  EXPECT_FALSE(IsShown("CardSelect"));
  EXPECT_EQ(PlayerGlobalData::PlayerDiamonCount(), diamonds);
}

}  // namespace
