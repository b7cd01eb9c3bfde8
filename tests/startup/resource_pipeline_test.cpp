/*
 * Runs the resource stage of a start against small compiled packs and a local file service, then
 * checks which files reach the resource folder and which versions are recorded. Run starts
 * GameManager again and waits until it is initialized, while handlers set in the constructor note
 * events and progress. Each Run clears the events, but progress and failures add up over a test.
 * In the expected lists, 1 and 3 are the start and end of extraction, 4 and 6 those of an update,
 * and 18 the finish.
 */
#include "startup/resource_pipeline.h"

#include "core/app_const.h"
#include "core/catalogues/data_keys.h"
#include "core/message_bus.h"
#include "core/util.h"
#include "engine/base/files.h"
#include "engine/base/preferences.h"
#include "resources/resource_manager.h"
#include "support/engine_test.h"
#include "support/file_service.h"
#include "support/small_content.h"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Makes one line of a file list: the path, a bar and the MD5 of the bytes. It ends in CR and LF,
// so the reader must not take the CR as part of the digest.
std::string Listed(const std::string& path, const std::string& bytes) {
  return path + "|" + Util::Md5String(bytes) + "\r\n";
}

class ResourcePipeline : public testing::Test {
 protected:
  ResourcePipeline() {
    SmallContent::Compile();
    AppConst::BundleMode = true;
    using namespace ProjectMessage;
    for (const auto event : {StartExtractRes, EndExtractRes, StartUpdateRes, EndUpdateRes, InitGameResFinish}) {
      MessageManger::instance().AddEvent(event, [this, event] { events.push_back(event.id); });
    }
    MessageManger::instance().AddEvent(ExtractResIng, [this](float done) { extracted.push_back(done); });
    MessageManger::instance().AddEvent(UpdateResIng, [this](float done) { updated.push_back(done); });
  }

  void Run() {
    events.clear();
    // The flag may still be set from an earlier run, and the wait below would then end at once.
    GameManager::initialize = false;
    GameManager::instance().Init(nullptr, [this](const std::string& file) { failures.push_back(file); });
    ASSERT_TRUE(StepUntil([] { return GameManager::initialize; }));
    StepFrames(3);
  }

  void Offer(const std::string& fileList) {
    AppConst::UpdateMode = true;
    service.Put("version.txt", "1.0.5\n");
    service.Put("files.txt", fileList);
  }

  static std::string ExtractedVersion() { return Preferences::GetString(SampleDataKey::localExtraResVession); }
  static std::string ResourceVersion() { return Preferences::GetString(SampleDataKey::localResVestion); }

  FileService service;
  std::vector<int> events;
  std::vector<float> extracted, updated;
  std::vector<std::string> failures;
};

TEST_F(ResourcePipeline, ExtractsOnTheFirstRunOfAVersionOrWhenTheFolderIsGone) {
  Run();
  EXPECT_THAT(events, ElementsAre(1, 3, 18));
  EXPECT_EQ(extracted.back(), 1);
  EXPECT_EQ(ResourceVersion(), AppConst::AppVersion);
  EXPECT_TRUE(ResourceManager::instance().LoadAsset<Object>("Prefabs/Shop", "Shop"));
  Run();
  EXPECT_THAT(events, ElementsAre(18));
  // The recorded version still matches, so the missing folder alone has to bring the extraction
  // back.
  fs::remove_all(AppConst::ResDir());
  Run();
  EXPECT_THAT(events, ElementsAre(1, 3, 18));
  AppConst::AppVersion = "1.1.0";
  Run();
  EXPECT_EQ(ExtractedVersion(), "1.1.0");
  EXPECT_THAT(service.TakeRequests(), IsEmpty());
}

TEST_F(ResourcePipeline, DoesNotRecordAnExtractionThatLostAFile) {
  // The shipped list was written before this removal, so extraction meets a listed file it cannot
  // copy. The other packs are still copied, but the version stays unrecorded.
  fs::remove(Util::streamingAssetsPath() + "gamedata.pakvex");
  Run();
  EXPECT_TRUE(fs::exists(AppConst::ResDir() + "prefabs_shop.pakvex"));
  EXPECT_EQ(ExtractedVersion(), "");
}

TEST_F(ResourcePipeline, UpdatesToWhatALaterBuildOffers) {
  Run();
  // This version has been extracted already, so the rebuilt pack is not extracted again and the
  // new rules can arrive only through the service.
  SmallContent::Write("GameData/Rules.json", "[2]");
  SmallContent::Compile();
  service.PutBuiltFiles();
  AppConst::UpdateMode = true;
  Run();
  EXPECT_THAT(events, ElementsAre(4, 6, 18));
  EXPECT_THAT(service.TakeRequests(), ElementsAre("version.txt", "files.txt", "gamedata.pakvex", "StreamingAssets"));
  // Progress is reported ahead of each of the two fetched files: 0 of 2, then 1 of 2.
  EXPECT_THAT(updated, ElementsAre(0, 0.5f));
  EXPECT_EQ(ResourceManager::instance().LoadAsset<TextAsset>("GameData/", "Rules")->text, "[2]");
  Run();
  EXPECT_THAT(events, ElementsAre(18));
}

TEST_F(ResourcePipeline, KeepsTheOldFileAndVersionWhenAFetchedOneIsWrong) {
  // The list mixes a good new file, a malformed line, a blank line and a pack whose digest does
  // not fit the bytes served. The good file is kept, while the pack that fails leaves both its old
  // copy and the old version in place.
  Offer(Listed("new/folder/a", "a") + "odd|line|here\n\n" + Listed("gamedata.pakvex", "promised"));
  service.Put("new/folder/a", "a");
  service.Put("gamedata.pakvex", "delivered");
  Run();
  EXPECT_THAT(failures, ElementsAre("gamedata.pakvex"));
  EXPECT_THAT(events, testing::UnorderedElementsAre(1, 3, 4, 6, 18));
  EXPECT_EQ(Files::Read(AppConst::ResDir() + "new/folder/a"), "a");
  EXPECT_EQ(ResourceManager::instance().LoadAsset<TextAsset>("GameData/", "Rules")->text, "[1]");
  EXPECT_EQ(ResourceVersion(), AppConst::AppVersion);
}

TEST_F(ResourcePipeline, StartsWithWhatItHasWhenTheServiceFails) {
  AppConst::UpdateMode = true;
  Run();
  EXPECT_THAT(events, ElementsAre(1, 3, 18));
  // Without a version to fetch, no update began. Now the version is served but the list is not, so
  // the update starts with 4 and never reaches 6.
  service.Put("version.txt", "2");
  Run();
  EXPECT_THAT(events, ElementsAre(4, 18));
  EXPECT_THAT(failures, ElementsAre(""));
}

TEST_F(ResourcePipeline, WritesNothingOutsideItsFolderForAHostileList) {
  std::string hostile;
  // The paths climb out directly, through a subfolder, with a backslash, and by being absolute.
  // Their digests fit what the service holds, so the path itself is the ground for refusal.
  for (const std::string& path : {std::string("../evil"), std::string("a/../../evil"), std::string("..\\evil"),
                                  (TestFolder() / "data/evil").string()}) {
    hostile += Listed(path, "evil");
    service.Put(path, "evil");
  }
  // Gives the first path a real source beside the shipped folder. Otherwise extraction would find
  // nothing to copy and the test would prove little.
  Files::Replace(Util::streamingAssetsPath() + "../evil", "evil");
  Files::Append(Util::streamingAssetsPath() + "files.txt", "\n" + hostile);
  Offer(hostile);
  Run();
  EXPECT_THAT(service.TakeRequests(), ElementsAre("version.txt", "files.txt"));
  for (const auto& entry : fs::recursive_directory_iterator(TestFolder() / "data")) {
    EXPECT_THAT(entry.path().native(), Not(testing::HasSubstr("evil")));
  }
}

}  // namespace
