/*
 * Downloads level packs, checks them and shows their progress. A pack travels with its manifest as
 * one package, and counts as arrived only if its hash matches. While it loads, one map holds its
 * level and another its progress callback; both entries go when it ends. The function at the
 * bottom puts a progress display on top of this and removes it again.
 */
#include "rooms/level_packs.h"

#include <filesystem>

#include "core/app_const.h"
#include "core/catalogues/constants.h"
#include "core/message_bus.h"
#include "core/util.h"
#include "engine/assets/pack_manifest.h"
#include "engine/base/files.h"
#include "engine/widgets/text.h"
#include "resources/download_manager.h"

namespace {

constexpr char manifestExten[] = ".manifest";

std::string PackFile(GamePlayType type, int level) {
  return GameLevelResCtrl::GetLevelResName(type, level) + AppConst::ExtName;
}

DownloadItemRef ItemFor(const std::string& file) {
  return std::make_shared<DownloadItem>(AppConst::ResUpdateUrl() + file, AppConst::ResDir() + file);
}

/// A pack that is there is never fetched again, so one that is not what its manifest describes (an error page, or
/// halves of two versions) must not stay.
bool KeepIfSound(const std::string& pack) {
  try {
    // An empty manifest makes at(0) throw. That, like a failed parse, is logged and ends in the
    // same removal as a wrong hash.
    if (PackManifest::Parse(Files::Read(pack + manifestExten)).packs.at(0).hash == Util::md5file(pack)) return true;
  } catch (const std::exception& error) {
    Util::LogWarning(error.what());
  }
  Util::LogWarning("discarded the damaged download " + pack);
  std::error_code ignored;
  // Both files go, so that an old manifest can't be paired with a new pack. The error code keeps a
  // file that is already gone from raising an exception.
  for (const std::string& file : {pack, pack + manifestExten}) std::filesystem::remove(file, ignored);
  return false;
}

}  // namespace

void GameLevelResCtrl::Awake() {
  MessageManger::instance().AddEvent(ProjectMessage::DownLoadPackageUpdateMessage,
                                     Bind(&GameLevelResCtrl::OnDownLoadPackageUpdate));
}

std::string GameLevelResCtrl::GetLevelResName(GamePlayType type, int level) {
  // For a type other than these two the prefix stays empty, and level 12 is named just "12".
  std::string prefix;
  if (type == GamePlayType::ClassBingo) prefix = BingoContString::classLevelPrefix;
  if (type == GamePlayType::SpecilBingo) prefix = BingoContString::specilLevelPrefix;
  return Util::ToLower(prefix) + std::to_string(level);
}

bool GameLevelResCtrl::LevelFileIsExesit(GamePlayType type, int level) {
  std::error_code unreadable;
  // Outside bundle mode every level counts as present. A path that can't be examined counts as
  // absent.
  return !AppConst::BundleMode || std::filesystem::exists(AppConst::ResDir() + PackFile(type, level), unreadable);
}

bool GameLevelResCtrl::IsLoading(GamePlayType type, int level) const { return downloadList.contains({type, level}); }

int GameLevelResCtrl::DownLoadLevelRes(GamePlayType type, int level, Action<bool> done, Action<float> progress) {
  if (IsLoading(type, level)) return DownloadManager::kRefused;
  const std::string file = PackFile(type, level);
  const auto package = std::make_shared<DownLoadPackage>(std::vector{ItemFor(file), ItemFor(file + manifestExten)});
  const auto onEnd = [this, type, level, file, done](const DownLoadPackage& ended) {
    // The hash is checked only after a finished download; a failed one leaves the files alone and
    // reports false.
    const bool arrived = ended.state == DownLoadState::Finish && KeepIfSound(AppConst::ResDir() + file);
    // The guard lets the clean-up below go on if the callback throws. The level still counts as
    // loading during the callback, so a new request made from inside it is refused.
    Guarded(*this, [&] { done(arrived); });
    downloadList.erase({type, level});
    progressChangeCalls.erase(ended.downLoadId);
  };
  const int id = DownloadManager::instance().AddTask(package, Bind(onEnd));
  if (id == DownloadManager::kRefused) return id;
  // Stored only now, because the key is the id that the task was given.
  progressChangeCalls[id] = std::move(progress);
  return downloadList[{type, level}] = id;
}

void GameLevelResCtrl::OnDownLoadPackageUpdate(const PackageProgress& update) {
  const auto found = progressChangeCalls.find(update.packageId);
  // Updates for packages that aren't in the map are ignored. A percent of 45 is passed on as 0.45.
  if (found != progressChangeCalls.end()) found->second(update.percent / 100.0f);
}

void BingoCommonFunction::DoDownLoadLevel(GamePlayType type, int level, const Ref<Object>& parent, Vec3 position,
                                          Action<bool> finish) {
  if (!Util::NetAvailable()) return finish(false);
  GameLevelResCtrl& packs = GameLevelResCtrl::instance();
  // A second request for a level that is loading returns without a display and without calling
  // finish; being offline calls it with false.
  if (packs.IsLoading(type, level)) return;

  const Ref<Object> display = Instantiate(GameLevelResCtrl::progressTemplate, parent);
  display->SetActive(true);
  display->SetPosition(position);
  const auto show = [value = display->Get<Text>("Value")](float progress) {
    if (value) value->text = std::to_string(Util::Int(progress * 100)) + "%";
  };
  show(0);
  const auto onEnd = [finish, display](bool arrived) {
    // Guarded, so that the display is destroyed even if the caller's function throws.
    Guarded("level download", [&] { finish(arrived); });
    Destroy(display);
  };
  // A refused download has no ending to remove the display, so it is removed here, and finish
  // isn't called.
  if (packs.DownLoadLevelRes(type, level, onEnd, show) == DownloadManager::kRefused) Destroy(display);
}
