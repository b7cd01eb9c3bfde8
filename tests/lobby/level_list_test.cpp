/*
 * Checks the road of levels in the lobby: which levels can be entered, how the player's head
 * travels to a newly unlocked one, and what happens when a level's files or its bet table row are
 * absent. The tests set the player's level and some saved flags, enter the lobby, then tap items
 * and compare the bet screen, the looping music and the head's position. Looping music serves as a
 * sign of place, since "background" plays in the lobby and stops once a level is entered.
 */
#include "bingo/common_functions.h"
#include "bingo/navigation.h"
#include "core/app_const.h"
#include "core/catalogues/data_keys.h"
#include "data/account_data.h"
#include "data/player_global_data.h"
#include "data/tables/game_tables.h"
#include "lobby/levels/level_panel.h"
#include "support/file_service.h"
#include "support/journeys/lobby_journey.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Positions count along the whole road, where themed levels stand among the classic ones. Position
// 12, for example, is the third themed level.
class LevelList : public LobbyJourney {
 protected:
  bool IsLocked(int position) { return IsShown(LevelItem(position) + "/Lock"); }
  static Ref<Object> Road(const std::string& path) {
    return BingoDatingLevelCtrl::instance->Child("ClassBingo/LevelSelect/Viewport/Content/" + path);
  }
  // Compares world positions, so the head and the item may have different parents.
  static bool HeadIsOn(int position) {
    return glm::distance(Road("HeadPic")->Position(), Road(LevelItem(position))->Position()) < 1;
  }
  // Looks at the item's position only, so an item that is partly cut off still counts as in view.
  static bool IsInView(int position) {
    return Scene::Get().Root().WorldRect().Contains(Vec2{Road(LevelItem(position))->Position()});
  }
  // Level and flag are both stored before the lobby is reopened, because the new lobby reads them
  // to decide whether the head has a way to go.
  void ComeBackAfterLevelUp(int level) {
    PlayerGlobalData::SetPlayerCurrentLevel(level);
    AccountDataManager::SetInt(SampleDataKey::HaveNewBigLevelOpen, 1);
    ReopenLobby();
  }
};

TEST_F(LevelList, OnlyLevelsThatThePlayerHasReachedCanBeEntered) {
  BootToLobby(4);
  EXPECT_FALSE(IsLocked(4));
  EXPECT_EQ(TextOf(LevelItem(5) + "/Lock"), "Lv.5");
  EXPECT_EQ(TextOf(LevelItem(4) + "/tip"), "Sunny Bay");
  EXPECT_TRUE(HeadIsOn(4));

  TapLevel(5);
  Step(1);
  EXPECT_FALSE(IsShown("ClassBingoYaZhu"));
  // A refused tap must not disturb the lobby, and that includes its music.
  EXPECT_THAT(audio.Looping(), ElementsAre("background"));

  TapLevel(1);
  Until("ClassBingoYaZhu");
  EXPECT_EQ(PlayerGlobalData::gameNowPlayTypeLevel, 1);
  EXPECT_THAT(audio.Looping(), IsEmpty());
  TapWhenReady("ClassBingoYaZhu/content/Close");
  Step(1);
  EXPECT_FALSE(IsShown("ClassBingoYaZhu"));
  EXPECT_THAT(audio.Looping(), ElementsAre("background")) << "back in the lobby";
}

TEST_F(LevelList, TheSwitchOpensAThemedLevelThatIsStillShownLocked) {
  BootToLobby();
  AppConst::IsOpenLevel = true;
  // The switch changes what a tap does but not what is drawn: the lock stays visible on an item
  // that can be entered.
  EXPECT_TRUE(IsLocked(12));
  TapLevel(12);
  EXPECT_EQ(currentPlayType, GamePlayType::SpecilBingo);
  EXPECT_EQ(PlayerGlobalData::gameNowPlayTypeLevel, 3);
}

TEST_F(LevelList, TheHeadJumpsToALevelThatWasJustUnlocked) {
  BootToLobby(6);
  ComeBackAfterLevelUp(8);
  // On return the head still stands at the old level and the new one is locked. Both change only
  // through the animation, which is in mid-jump after 0.5 s and over after 2 s.
  EXPECT_TRUE(HeadIsOn(6));
  EXPECT_TRUE(IsLocked(8));
  Step(0.5);
  EXPECT_FALSE(HeadIsOn(6) || HeadIsOn(8));
  EXPECT_TRUE(Road(LevelItem(7) + "/arrow/Star0")->localScale.x > 0);
  Step(1.5);
  EXPECT_TRUE(HeadIsOn(8));
  EXPECT_TRUE(IsInView(8));
  EXPECT_FALSE(IsLocked(7) || IsLocked(8));
  // The flag is cleared once used, or the next visit to the lobby would play the jumps again.
  EXPECT_EQ(AccountDataManager::GetInt(SampleDataKey::HaveNewBigLevelOpen), 0);

  const auto clicks = [&] { return std::ranges::count(audio.Played(), "click"); };
  const auto before = clicks();
  TapLevel(9);
  EXPECT_EQ(clicks(), before + 1) << "the second layout pass wired the tap again";
}

TEST_F(LevelList, AFailedDownloadIsToldOnceAndTriedAgainOnTheNextTap) {
  FileService service;
  // With isBundleModel set, a level's files come from the file service, which has none to give
  // until PutBuiltFiles is called. The first request therefore fails.
  BootToLobby(1,
              {"--http-port", std::to_string(AppConst::FileServerPort), "--port", "1", "--set", "isBundleModel=true"});
  TapLevel(1);
  ASSERT_TRUE(StepUntil([&] { return IsShown("ErrorTip/Content/Surre"); }));
  EXPECT_THAT(TextOf("ErrorTip/Content/Text"), testing::HasSubstr("could not be downloaded"));
  EXPECT_THAT(service.TakeRequests(), testing::Contains("bingo_level_class_1.pakvex"));
  // TakeRequests hands over what has arrived and starts afresh, so an empty result after five
  // seconds means that nothing was retried without a tap.
  Step(5);
  EXPECT_THAT(service.TakeRequests(), IsEmpty());
  // The item must have its normal colour again, ready for another try.
  EXPECT_EQ(Road(LevelItem(1))->Get<Image>()->color, kWhite);

  TapWhenReady("ErrorTip/Content/Surre");
  service.PutBuiltFiles();
  Step(1);
  TapLevel(1);
  ASSERT_TRUE(StepUntil([&] { return IsShown("ClassBingoYaZhu"); }));
  EXPECT_FALSE(IsShown("ErrorTip/Content"));
}

TEST_F(LevelList, ALevelMissingFromTheBetTableIsTurnedAwayAtItsDoor) {
  // Level 4 puts level 3 within reach, so the refusal below comes from the table and not from the
  // lock.
  BootToLobby(4);
  const auto& table = TableDataMannager::instance().GetTableRowDatas<BingoYazhuData>();
  // Both level and type are compared, because themed levels use the same numbers. The row is taken
  // out of the loaded table in place, after the lobby has been built.
  std::erase_if(const_cast<std::vector<BingoYazhuData>&>(table), [](const BingoYazhuData& row) {
    return row.level == 3 && row.levelType == ToString(GamePlayType::ClassBingo);
  });
  const int64_t diamonds = PlayerGlobalData::PlayerDiamonCount();
  TapLevel(3);
  Until("ErrorTip/Content/Surre");
  EXPECT_THAT(TextOf("ErrorTip/Content/Text"), testing::HasSubstr("Gift Drop cannot be played"));
  TapWhenReady("ErrorTip/Content/Surre");
  Step(2);
  EXPECT_FALSE(IsShown("ClassBingoYaZhu"));
  EXPECT_EQ(PlayerGlobalData::PlayerDiamonCount(), diamonds);
  EXPECT_THAT(audio.Looping(), ElementsAre("background")) << "the lobby stays where it was, music and all";

  // A refusal must leave nothing behind that blocks the next level.
  TapLevel(2);
  Until("ClassBingoYaZhu");
  EXPECT_THAT(audio.Looping(), IsEmpty());
}

TEST_F(LevelList, CopesWithBothEndsOfTheRoad) {
  BootToLobby();
  // Level 1 has no level before it from which the head could jump.
  ComeBackAfterLevelUp(1);
  Step(2);
  EXPECT_TRUE(HeadIsOn(1));

  // The road ends at position 20, so 99 must be brought back to the last item instead of looking
  // for one that does not exist.
  BingoDataMannager::SetNowOpenLevelCount(99);
  ComeBackAfterLevelUp(99);
  EXPECT_TRUE(HeadIsOn(20));
  EXPECT_TRUE(IsInView(20));
}

TEST_F(LevelList, ALongWayIsCutIntoEqualJumps) {
  BootToLobby();
  const Ref<Object> head = Road("HeadPic");
  const Vec3 start = head->Position();
  std::vector<int> takeOffs;
  int arrivals = 0;
  // The way of 300 units in three jumps gives take-offs at 0, 100 and 200. The callbacks refer to
  // local variables, so the animation has to finish within the step below.
  BingoCommonFunction::PlayHeadPicJumpAnimation(
      head, start + Vec3{300, 0, 0}, 3, [&] { ++arrivals; },
      [&](int) { takeOffs.push_back(std::lround(head->Position().x - start.x)); });
  Step(5);
  EXPECT_THAT(takeOffs, ElementsAre(0, 100, 200));
  EXPECT_EQ(arrivals, 1);
}

TEST_F(LevelList, TheHiddenThemedListWorksWhenShown) {
  BootToLobby(11);
  EXPECT_FALSE(IsShown("Levels/SpecilBingo"));
  BingoDatingLevelCtrl::instance->Child("SpecilBingo")->SetActive(true);
  Step(0.1);
  const std::string items = "SpecilBingo/LevelSelect/Viewport/Content/";
  // The third themed level needs player level 12 and the player has 11, so tapping it leaves the
  // play type unchanged. The second one is open.
  EXPECT_EQ(TextOf(items + "#3/Lock"), "Lv.12");
  Tap(items + "#3/Icon");
  EXPECT_EQ(currentPlayType, GamePlayType::ClassBingo);
  Tap(items + "#2/Icon");
  EXPECT_EQ(currentPlayType, GamePlayType::SpecilBingo);
  EXPECT_EQ(PlayerGlobalData::gameNowPlayTypeLevel, 2);
}

}  // namespace
