/*
 * Runs as a chain in which each step starts the next: extraction, version check, file list,
 * downloads, asset loader. Steps that wait are routines, and the others are plain calls or
 * callbacks. Two stored versions steer it: one decides whether the packs are extracted again, the
 * other whether the server is asked for its file list. Each is written only after its step has
 * completed, so a broken step is tried again at a later start. Failures in extraction or update
 * are reported, and the chain still goes on to the loader.
 */
#include "startup/resource_pipeline.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "core/app_const.h"
#include "core/catalogues/data_keys.h"
#include "core/common_tools.h"
#include "core/message_bus.h"
#include "core/util.h"
#include "engine/base/console.h"
#include "engine/base/files.h"
#include "engine/base/parse.h"
#include "engine/base/preferences.h"
#include "resources/resource_manager.h"
#include "resources/web_client.h"

namespace {

constexpr char kFileList[] = "files.txt";
constexpr char kVersionFile[] = "version.txt";
constexpr float kVersionTimeOut = 10;
constexpr float kPauseAfterExtraction = 0.1f;
/// The stamp only defeats caches.
constexpr char kStampPattern[] = "%Y%M%d%I%M%S";

GameManager::Lines LinesOf(std::string_view text) {
  const auto lines = SplitList(text, '\n');
  return {lines.begin(), lines.end()};
}

// A line without '|' comes back whole, because find then gives npos; "a/b.dat|12ab" gives
// "a/b.dat".
std::string PathOf(const std::string& line) { return line.substr(0, line.find('|')); }

// The error_code overload does not throw on a file system error, so a path that cannot be examined
// counts as absent.
bool Exists(const std::string& path) {
  std::error_code unreadable;
  return std::filesystem::exists(path, unreadable);
}

// A file whose hashing throws counts as different, which puts it on the list of files to fetch.
bool HasMd5(const std::string& file, const std::string& md5) {
  try {
    return Util::md5file(file) == md5;
  } catch (const std::exception&) {
    return false;
  }
}

/// Stores what was fetched, if it arrived and has the MD5 (when one is given); otherwise the old file stays.
bool Store(const HttpResponse& response, const std::string& file, const std::optional<std::string>& md5) {
  try {
    if (!response.Ok()) throw std::runtime_error(response.error);
    if (md5 && Util::Md5String(response.body) != md5) throw std::runtime_error("its MD5 is not the listed one");
    Files::Replace(file, response.body);
    return true;
  } catch (const std::exception& error) {
    Util::LogWarning(fmt::format("cannot update {}: {}", file, error.what()));
    return false;
  }
}

}  // namespace

void GameManager::Awake() {
  dataPath = AppConst::ResDir();
  resPath = Util::streamingAssetsPath();
}

// The callbacks are stored before the first check, since the steps that follow call them.
void GameManager::Init(Action<> updateFinish, Action<const std::string&> updateFail) {
  onUpDateFinish = std::move(updateFinish);
  onUpdateFailed = std::move(updateFail);
  CheckExtractResource();
}

// Outside bundle mode both extraction and update are skipped, and the loader starts at once.
void GameManager::CheckExtractResource() {
  if (AppConst::BundleMode) {
    StartRoutine(CheckNeedExtractResource());
  } else {
    DoInitResouceManger();
  }
}

Routine GameManager::CheckNeedExtractResource() {
  const std::string extracted = Preferences::GetString(SampleDataKey::localExtraResVession);
  // Extraction runs when no version is stored, when the app is newer than the stored one, or when
  // the folder is gone although the preferences remain.
  if (extracted.empty() || CommonTools::NeedUpdate(extracted, AppConst::AppVersion) || !Exists(dataPath)) {
    // Until the last file is there, the folder holds no version at all.
    Preferences::DeleteKey(SampleDataKey::localExtraResVession);
    Preferences::DeleteKey(SampleDataKey::localResVestion);
    Util::Log(resPath + kFileList);
    Util::Log(dataPath + kFileList);
    // The list goes first because it names the files that are extracted after it.
    bool complete = ExtractFile(kFileList);
    co_await NextFrame();
    const Lines files = LinesOf(complete ? Files::Read(dataPath + kFileList) : "");
    // Awaiting here keeps this frame, and with it `complete`, alive while the other routine writes
    // through its reference.
    co_await StartExtractGameResource(files, complete);
    if (complete) {
      // After a failure both keys stay deleted, so the next start finds an empty version and
      // extracts everything again.
      Preferences::SetString(SampleDataKey::localExtraResVession, AppConst::AppVersion);
      Preferences::SetString(SampleDataKey::localResVestion, AppConst::AppVersion);
    } else {
      // Printed even with logging off: without its packs the game cannot get past the start screen.
      Console::Print(LogType::Error, "cannot extract all resource packs into " + dataPath);
    }
    MessageManger::SendMessage(ProjectMessage::EndExtractRes);
  }
  DoUpdateResourceFormServer();
}

/// Clears `complete`, which belongs to the awaiting routine, when a file fails.
Routine GameManager::StartExtractGameResource(Lines files, bool& complete) {
  MessageManger::SendMessage(ProjectMessage::StartExtractRes);
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string path = PathOf(files[i]);
    Util::Log("正在解包文件:>" + resPath + path);
    if (!ExtractFile(path)) {
      // One bad file does not stop the rest, but it sends no progress of its own.
      complete = false;
      continue;
    }
    // Counts the file just written: with 4 files the values are 0.25, 0.5, 0.75 and 1.
    MessageManger::SendMessage(ProjectMessage::ExtractResIng, static_cast<float>(i + 1) / files.size());
    co_await NextFrame();
  }
  co_await Seconds(kPauseAfterExtraction);
}

bool GameManager::ExtractFile(const std::string& path) const {
  try {
    if (!Files::IsSafeRelativePath(path)) throw std::runtime_error("the path leaves the resource folder");
    Files::Replace(dataPath + path, Files::Read(resPath + path));
    return true;
  } catch (const std::exception& error) {
    Util::LogWarning(fmt::format("Extract File Error:{0} --->>>>{1}", error.what(), resPath + path));
    return false;
  }
}

void GameManager::DoUpdateResourceFormServer() {
  if (!AppConst::UpdateMode) return DoInitResouceManger();
  CheckNeedUpdateRes(Bind([this](bool needed) {
    if (needed) {
      StartRoutine(DoCheckUpdateResource());
    } else {
      DoInitResouceManger();
    }
  }));
}

void GameManager::CheckNeedUpdateRes(Action<bool> callback) {
  const auto compare = [this, callback](const std::optional<std::string>& server) {
    // No answer from the server means no update, so the start continues with the files already in
    // the folder.
    if (!server) return callback(false);
    const std::string local = Preferences::GetString(SampleDataKey::localResVestion);
    Util::Log("GameRes localVersion:" + local + " GameRes serverVersion:" + *server);
    // Only remembered here; UpdateFiles stores it once all files have arrived.
    nowUpateVersionCode = *server;
    callback(CommonTools::NeedUpdate(local, *server));
  };
  WWWResouceMannager::instance().LoadRes<std::string>(AppConst::ResUpdateUrl() + kVersionFile, Bind(compare),
                                                      kVersionTimeOut);
}

Routine GameManager::DoCheckUpdateResource() {
  MessageManger::SendMessage(ProjectMessage::StartUpdateRes);
  const std::string query = "?v=" + DateTime::Now().Format(kStampPattern);
  const HttpRequest request{AppConst::ResUpdateUrl() + kFileList + query};
  Util::LogWarning("LoadUpdate---->>>" + request.url);
  HttpTransfer transfer(request);
  co_await transfer.Finished();
  // The list is stored without an MD5, as it is the source of the MD5s for the others.
  if (!Store(transfer.Response(), dataPath + kFileList, std::nullopt)) co_return OnUpdateFailed("");

  const Lines files = LinesOf(transfer.Response().body);
  const Lines paths = GetNeedUpdateFiles(files, dataPath);
  if (paths.empty()) {
    MessageManger::SendMessage(ProjectMessage::EndUpdateRes);
    co_return DoInitResouceManger();
  }
  StartRoutine(UpdateFiles(paths, GetFilesNameToMd5Code(files), query));
}

// Takes its arguments by value because it is started, not awaited, and so can outlive the routine
// that made them.
Routine GameManager::UpdateFiles(Lines paths, std::map<std::string, std::string> md5s, std::string query) {
  size_t done = 0;
  for (; done < paths.size(); ++done) {
    const std::string& path = paths[done];
    const HttpRequest request{AppConst::ResUpdateUrl() + path + query};
    Util::Log("start update file----->>>>>>:" + request.url);
    HttpTransfer transfer(request);
    co_await transfer.Finished();
    // The first failure ends the loop with `done` at the failed file. Files stored before it match
    // their MD5 at the next attempt and are not fetched again. The lookup with at() finds each
    // path, since GetNeedUpdateFiles takes paths only from entries of the same list.
    if (!Store(transfer.Response(), dataPath + path, md5s.at(path))) break;
    MessageManger::SendMessage(ProjectMessage::UpdateResIng, static_cast<float>(done) / paths.size());
  }
  const bool complete = done == paths.size();
  if (complete) {
    Preferences::SetString(SampleDataKey::localResVestion, nowUpateVersionCode);
  } else {
    OnUpdateFailed(paths[done]);
  }
  co_await NextFrame();
  MessageManger::SendMessage(ProjectMessage::EndUpdateRes);
  // After a failure OnUpdateFailed has already started the loader, so starting it here as well
  // would do so twice.
  if (complete) DoInitResouceManger();
}

void GameManager::OnUpdateFailed(const std::string& file) {
  Guarded(*this, [&] { onUpdateFailed(file); });
  DoInitResouceManger();
}

void GameManager::DoInitResouceManger() {
  ResourceManager::instance().Initialize(AppConst::AssetDir, Bind([this] {
                                           Util::Log("Initialize OK!!!");
                                           OnInitialize();
                                         }));
}

void GameManager::OnInitialize() {
  MessageManger::SendMessage(ProjectMessage::InitGameResFinish);
  // Set before the callback, so that code run from it already sees the pipeline as finished.
  initialize = true;
  onUpDateFinish();
}

std::map<std::string, std::string> GameManager::GetFilesNameToMd5Code(const Lines& files) {
  std::map<std::string, std::string> md5s;
  for (const std::string& line : files) {
    // Exactly one separator is required: "a.dat" and "a.dat|12|34" are both skipped.
    if (std::ranges::count(line, '|') != 1) continue;
    const std::string path = PathOf(line);
    if (Files::IsSafeRelativePath(path)) {
      // For "a.dat|12ab" the path has 5 characters, so the MD5 starts at index 6. emplace keeps
      // the first entry when a path is listed twice.
      md5s.emplace(path, Trimmed(std::string_view(line).substr(path.size() + 1)));
    } else {
      Util::LogWarning("refused a path outside the resource folder: " + path);
    }
  }
  return md5s;
}

GameManager::Lines GameManager::GetNeedUpdateFiles(const Lines& serverFiles, const std::string& localDir) {
  std::map<std::string, std::string> md5s = GetFilesNameToMd5Code(serverFiles);
  Lines paths;
  // In the list's order, which has the manifest last: an update that breaks off leaves the old one.
  for (const std::string& path : GetFileList(serverFiles)) {
    // Taking the entry out of the map makes a repeated path find nothing the second time, and
    // lines that gave no entry are passed over in the same way.
    const auto entry = md5s.extract(path);
    if (entry && !HasMd5(localDir + path, entry.mapped())) paths.push_back(path);
  }
  return paths;
}

GameManager::Lines GameManager::GetFileList(const Lines& files) {
  Lines paths;
  for (const std::string& line : files) {
    // Drops empty lines, such as one left by a final line break; lines without an MD5 still give
    // their path.
    if (!line.empty()) paths.push_back(PathOf(line));
  }
  return paths;
}

// Works on its own copy of the list and keeps the order of the paths that remain.
GameManager::Lines GameManager::GetLostFiles(const std::string& dir, Lines paths) {
  std::erase_if(paths, [&](const std::string& path) { return Exists(dir + path); });
  return paths;
}
