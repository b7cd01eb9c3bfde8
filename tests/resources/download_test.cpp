/*
 * Downloads small files from a local file service that can be told to cut, hold or misreport its
 * answers. Packages go to the DownloadManager, frames are stepped until an end state arrives in
 * `ends` or an answer in `answers`, and then the files on disk and the requests the service saw
 * are compared. A request written as "a@10" asks for file "a" from byte 10 on, which is how the
 * tests tell a resumed download from a fresh one.
 */
#include <numeric>
#include <thread>

#include "core/app_const.h"
#include "core/util.h"
#include "engine/base/files.h"
#include "resources/download_manager.h"
#include "support/engine_test.h"
#include "support/file_service.h"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using enum DownLoadState;

namespace {

class Downloads : public testing::Test {
 protected:
  Downloads() {
    // Gives the bytes 'A' to 'T', all different, so a part written at the wrong offset cannot go
    // unnoticed.
    std::iota(bytes.begin(), bytes.end(), 'A');
    for (const char* name : {"a", "b"}) service.Put(name, bytes);
  }

  static DownloadManager& Manager() { return DownloadManager::instance(); }
  static std::string Url(const std::string& name) { return AppConst::ResUpdateUrl() + name; }
  static std::string Path(const std::string& name) { return TestFolder() / "new" / name; }
  static std::string TempPath(const std::string& name, const std::string& url) {
    // The name joins a hash of the target path with a hash of the address, so a partial file is
    // picked up again only for the same pair.
    return AppConst::DownloadDir() + "downlaodTemp/" + Util::Md5String(Path(name)) + Util::Md5String(url);
  }

  /// Adds a package whose ends are noted in `ends`.
  DownLoadPackageRef Add(const std::vector<std::string>& names) {
    std::vector<DownloadItemRef> items;
    for (const auto& name : names) items.push_back(std::make_shared<DownloadItem>(Url(name), Path(name)));
    const auto package = std::make_shared<DownLoadPackage>(items);
    Manager().AddTask(package, [this](const DownLoadPackage& ended) { ends.push_back(ended.state); });
    return package;
  }

  DownLoadState Download(const std::string& name) {
    // An end left over from an earlier download would otherwise satisfy the wait at once. None
    // means that no end came in time.
    ends.clear();
    Add({name});
    return StepUntil([&] { return !ends.empty(); }) ? ends.front() : None;
  }

  /// Leaves a package of "a" and "b" stopped halfway.
  DownLoadPackageRef StopHalfway() {
    // Both files are held at 10 of 20 bytes, which makes the progress exactly 0.5.
    service.SetFaults({.holdAt = 10});
    const auto package = Add({"a", "b"});
    EXPECT_TRUE(StepUntil([&] { return package->GetProgress() == 0.5f; }));
    Manager().StopPackage(package->downLoadId, answer);
    EXPECT_TRUE(StepUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(package->state, Stop);
    service.SetFaults({});
    // Forgets the first requests, so a test sees just those made after the stop. The stop's own
    // `true` stays in `answers`.
    service.TakeRequests();
    return package;
  }

  std::string bytes = std::string(20, ' ');
  FileService service;
  std::vector<DownLoadState> ends;
  std::vector<bool> answers;
  Action<bool> answer = [this](bool done) { answers.push_back(done); };
};

TEST_F(Downloads, CutAtAnyByteFailAndThenResumeToTheRightFile) {
  for (int cut = 0; cut < std::ssize(bytes); ++cut) {
    SCOPED_TRACE(cut);
    service.SetFaults({.cutAt = cut});
    EXPECT_EQ(Download("a"), Error);
    EXPECT_FALSE(fs::exists(Path("a")));
    service.SetFaults({});
    ASSERT_EQ(Download("a"), Finish);
    EXPECT_EQ(Files::Read(Path("a")), bytes);
    // A cut at 0 leaves nothing to build on, so the file is asked for whole again; a cut at 7
    // leads to "a@7".
    EXPECT_THAT(service.TakeRequests(), ElementsAre("a", cut == 0 ? "a" : "a@" + std::to_string(cut)));
    fs::remove(Path("a"));
  }
}

TEST_F(Downloads, EndInTheRightFileWhateverTheServerMakesOfTheRange) {
  // In order: a server that sends the whole file although 7 bytes are kept, one that gives no
  // length, a partial file that is already complete, and one that is 4 bytes too long. Simply
  // appending would spoil the first case, giving 27 bytes.
  const std::pair<FileService::Faults, std::string> cases[] = {
      {{.ignoreRange = true}, bytes.substr(0, 7)}, {{.omitLength = true}, ""}, {{}, bytes}, {{}, bytes + "more"}};
  for (const auto& [faults, kept] : cases) {
    service.SetFaults(faults);
    Files::Replace(TempPath("a", Url("a")), kept);
    ASSERT_EQ(Download("a"), Finish) << kept;
    EXPECT_EQ(Files::Read(Path("a")), bytes) << kept;
    EXPECT_FALSE(fs::exists(TempPath("a", Url("a"))));
    fs::remove(Path("a"));
  }
}

TEST_F(Downloads, SkipAFileThatIsThereAndDropTheLeftoverOfAnotherAddress) {
  Files::Replace(Path("a"), "mine");
  Files::Replace(TempPath("a", "elsewhere"), "old");
  EXPECT_EQ(Add({})->downLoadId, 0);
  EXPECT_EQ(Manager().AddTask("", Path("a"), nullptr), DownloadManager::kRefused);
  EXPECT_EQ(Add({"a"})->downLoadId, 2);
  ASSERT_TRUE(StepUntil([&] { return !ends.empty(); }));
  EXPECT_THAT(ends, ElementsAre(Finish));
  // The target exists, so the package finishes without asking the service, and the leftover under
  // the other address is still removed.
  EXPECT_TRUE(service.TakeRequests().empty());
  EXPECT_FALSE(fs::exists(TempPath("a", "elsewhere")));
}

TEST_F(Downloads, StopTheRestOfAPackageWhenOneItemFails) {
  service.SetFaults({.holdAt = 10});
  // "missing" was not put on the service, so item 1 fails while item 0 is held halfway and has to
  // be stopped. The package then ends once, with Error, and the manager forgets it.
  const auto package = Add({"a", "missing"});
  ASSERT_TRUE(StepUntil([&] { return package->items[0]->state == Stop; }));
  EXPECT_THAT(ends, ElementsAre(Error));
  EXPECT_THAT(package->error(), HasSubstr("item:1,error---->>>[webUrl:" + Url("missing") + "]"));
  EXPECT_FALSE(Manager().GetDownLoadPackage(package->downLoadId));
}

TEST_F(Downloads, ContinueWhereTheyWereStopped) {
  const auto package = StopHalfway();
  // Continuing twice must not start the items twice: one request each is expected, in either
  // order.
  for (int twice = 0; twice < 2; ++twice) Manager().ContiunePackage(package->downLoadId, nullptr);
  ASSERT_TRUE(StepUntil([&] { return package->state == Finish; }));
  EXPECT_THAT(service.TakeRequests(), testing::UnorderedElementsAre("a@10", "b@10"));
  EXPECT_EQ(Files::Read(Path("b")), bytes);
}

TEST_F(Downloads, CanBeCancelledOnceStopped) {
  const auto package = StopHalfway();
  Manager().CancelPackage(package->downLoadId, answer);
  Manager().CancelPackage(package->downLoadId, answer);
  // The first `true` comes from the stop, the second from the first cancel. The second cancel
  // finds nothing left to cancel and answers `false`.
  EXPECT_THAT(answers, ElementsAre(true, true, false));
}

TEST_F(Downloads, CancelledAsTheyFinishLeaveNoFileAndFreeTheirSlotsOnce) {
  service.SetFaults({.holdAt = 10});
  const auto package = Add({"a"});
  StepFrames();
  service.SetFaults({});
  while (!fs::exists(Path("a"))) std::this_thread::yield();
  // The loop above waited without stepping a frame, so the file is already in place while the
  // manager has had no frame in which to finish the package. The cancel has to remove that file.
  Manager().CancelPackage(package->downLoadId, answer);
  ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
  EXPECT_THAT(answers, ElementsAre(true));
  EXPECT_FALSE(fs::exists(Path("a")));

  const std::vector<std::string> names{"1", "2", "3", "4", "5", "6", "7"};
  for (const auto& name : names) service.Put(name, bytes);
  service.SetFaults({.holdAt = 10});
  const auto many = Add(names);
  // Five of seven items run at a time. A slot that the cancelled item kept would hold this at
  // four, and one it freed twice would let a sixth in.
  ASSERT_TRUE(StepUntil([&] { return many->Count(Downing) == 5; }));
  service.SetFaults({});
  EXPECT_TRUE(StepUntil([&] { return many->state == Finish; }));
}

}  // namespace
