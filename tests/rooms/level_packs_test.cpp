/*
 * Downloads a level's pack from a local file service and checks when it counts as present. The
 * fixture compiles a small set of content, publishes it and switches to bundle mode; each request
 * then appends its outcome to one list. The tests cover a shared download, a missing network and a
 * wrong file.
 */
#include "rooms/level_packs.h"

#include "core/app_const.h"
#include "engine/base/application.h"
#include "engine/widgets/text.h"
#include "resources/resource_manager.h"
#include "startup/resource_pipeline.h"
#include "support/engine_test.h"
#include "support/file_service.h"
#include "support/small_content.h"

using testing::ElementsAre;

namespace {

class LevelPacks : public testing::Test {
 protected:
  LevelPacks() {
    SmallContent::Compile();
    // Has to follow the compilation, which makes the files published here.
    service.PutBuiltFiles();
    GameLevelResCtrl::progressTemplate =
        BuildFromXml(R"(<Object name="Progress" active="false"><Object name="Value"><Text/></Object></Object>)");
    AppConst::BundleMode = true;
  }

  static bool IsPresent() { return GameLevelResCtrl::LevelFileIsExesit(GamePlayType::ClassBingo, 1); }
  void Ask() {
    BingoCommonFunction::DoDownLoadLevel(GamePlayType::ClassBingo, 1, list, {},
                                         [this](bool ok) { ends.push_back(ok); });
  }

  FileService service;
  Ref<Object> list = Object::Create("List");
  std::vector<bool> ends;
};

TEST_F(LevelPacks, AreDownloadedOnceWithTheirPercentageAndCanThenBeLoaded) {
  GameManager::instance().Init();
  ASSERT_TRUE(StepUntil([] { return GameManager::initialize; }));
  EXPECT_FALSE(IsPresent());
  // Holding the transfer partway keeps the progress object alive long enough to read its
  // percentage.
  service.SetFaults({.holdAt = 60});
  Ask();
  // Asking again during the download joins it: one progress object, and a single outcome at the
  // end.
  Ask();
  ASSERT_EQ(list->ChildCount(), 1);
  const Ref<Text> value = list->Get<Text>("Progress/Value");
  EXPECT_EQ(value->text, "0%");
  ASSERT_TRUE(StepUntil([&] { return value->text != "0%"; }));
  service.SetFaults({});
  ASSERT_TRUE(StepUntil([&] { return !ends.empty(); }));
  EXPECT_THAT(ends, ElementsAre(true));
  EXPECT_EQ(list->ChildCount(), 0);
  EXPECT_EQ(service.TakeRequests().size(), 2);
  EXPECT_TRUE(ResourceManager::instance().LoadAsset<Sprite>("Bingo/level/Class/1/", "bg"));
}

TEST_F(LevelPacks, StayAbsentWithoutANetworkOrAfterAWrongFileAndCanBeAskedForAgain) {
  Application::Get().networkReachable = false;
  Ask();
  // No stepping comes before this check, so the refusal is reported within the call itself.
  EXPECT_THAT(ends, ElementsAre(false));
  Application::Get().networkReachable = true;

  service.Put("bingo_level_class_1.pakvex", "<html>Please log in to this hotspot</html>");
  Ask();
  // Destroys the progress object while the transfer is running; the outcome must still arrive.
  list->DestroyChildren();  // The player has left the lobby.
  ASSERT_TRUE(StepUntil([&] { return ends.size() == 2; }));
  EXPECT_FALSE(IsPresent());

  service.PutBuiltFiles();
  // Neither earlier failure may be remembered, so the same request now succeeds.
  Ask();
  ASSERT_TRUE(StepUntil([&] { return ends.size() == 3; }));
  EXPECT_THAT(ends, ElementsAre(false, false, true));
  EXPECT_TRUE(IsPresent());
}

}  // namespace
