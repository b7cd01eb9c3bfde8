/*
 * Downloads packages of files on worker threads and reports their progress and end on the thread
 * that calls Update. AddTask queues a package's items; HandOver gives them to workers, up to
 * maxtaskCount at once; the workers answer through downloadMessages, which Handle applies. An
 * item's targetSate is what the caller wants and its state is what has happened, so a stop or
 * cancel may take effect only when the worker's last message arrives. Awake must run first, since
 * it sets the folder for the temporary files.
 */
#include "resources/download_manager.h"

#include <fmt/core.h>

#include <filesystem>

#include "core/app_const.h"
#include "core/message_bus.h"
#include "core/thread_pool.h"
#include "core/util.h"
#include "resources/download_transfer.h"

namespace fs = std::filesystem;
using enum DownLoadState;

namespace {

/// Removes what a download of the same file from another address has left.
void RemoveLeftover(const std::string& tempDir, const std::string& pathHash) {
  // With an error code, a folder that cannot be opened gives an empty loop and no exception.
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(tempDir, ignored)) {
    if (entry.path().filename().native().starts_with(pathHash)) fs::remove(entry.path(), ignored);
  }
}

void CancelIdleItem(DownloadItem& item) {
  std::error_code ignored;
  // The destination file is removed only for a finished item; in other states whatever lies at
  // that path is left alone.
  if (item.state == Finish) fs::remove(item.path, ignored);
  item.state = Cancel;
}

void PostProgress(const DownLoadPackage& package) {
  MessageManger::SendMessage(ProjectMessage::DownLoadPackageUpdateMessage,
                             {package.downLoadId, Util::Int(package.GetProgress() * 100)});
}

/// How the package has ended, if it has.
std::optional<DownLoadState> EndOf(const DownLoadPackage& package) {
  if (package.CheckPackageAllItemFish()) return Finish;
  if (package.CheckPackageIsAllCancel()) return Cancel;
  // A package does not end while items are still at work. If one of three fails, the package is
  // marked Error at once, but its callback waits for the other two.
  if (!package.CheckPackageIsAllStop()) return std::nullopt;
  if (package.state == Error) return Error;
  // A package already marked Stop is not ended a second time.
  if (package.state != Stop && package.Count(Stop) > 0) return Stop;
  return std::nullopt;
}

}  // namespace

void DownloadManager::Awake() {
  tempDir = AppConst::DownloadDir() + "downlaodTemp/";
  std::error_code reportedByTheFirstTransfer;
  fs::create_directories(tempDir, reportedByTheFirstTransfer);
}

int DownloadManager::AddTask(const DownLoadPackageRef& package, Action<const DownLoadPackage&> callback) {
  if (!package || package->items.empty()) return kRefused;
  package->downLoadId = ++nowTaskIndex;
  // A refused package has used up its id, is not registered, and its callback is not called.
  if (!QueueItems(*package)) return kRefused;
  package->callback = std::move(callback);
  allDowLoadTask[package->downLoadId] = package;
  return package->downLoadId;
}

int DownloadManager::AddTask(const std::string& url, const std::string& path,
                             Action<const std::optional<std::string>&> callback) {
  if (url.empty() || path.empty()) return kRefused;
  const auto package = std::make_shared<DownLoadPackage>(std::vector{std::make_shared<DownloadItem>(url, path)});
  return AddTask(package, [callback](const DownLoadPackage& ended) {
    // No value means success; any other end, a cancel included, hands over the error text.
    callback(ended.state == Finish ? std::nullopt : std::optional(ended.error()));
  });
}

DownLoadPackageRef DownloadManager::GetDownLoadPackage(int packageId) const {
  const auto found = allDowLoadTask.find(packageId);
  return found == allDowLoadTask.end() ? nullptr : found->second;
}

// Also serves to continue a stopped package. It is false when no item has both an address and a
// path.
bool DownloadManager::QueueItems(DownLoadPackage& package) {
  bool any = false;
  for (int i = 0; i < std::ssize(package.items); ++i) {
    const DownloadItemRef& item = package.items[i];
    if (item->url.empty() || item->path.empty()) continue;
    item->packageId = package.downLoadId;
    item->id = i;
    item->targetSate = Downing;
    // A busy item is already queued or with a worker. Setting its target back to Downing is
    // enough, as HandleEnd queues it again if the worker had stopped.
    if (!item->Busy()) Queue(item);
    any = true;
  }
  if (any) package.state = WaitDwon;
  return any;
}

void DownloadManager::Queue(const DownloadItemRef& item) {
  const std::string pathHash = Util::Md5String(item->path);
  // The name joins the hashes of path and address, so the same download finds its partial file
  // again, while a new address for the same path starts a new one.
  item->tempPath = tempDir + pathHash + Util::Md5String(item->url);
  item->aleryDown = BytesAlreadyDown(item->tempPath);
  // A file in work may have no bytes yet, and its name starts with the same path hash, so it must
  // not be swept away as a leftover.
  if (item->aleryDown == 0 && !m_FilesInWork.contains(item->tempPath)) RemoveLeftover(tempDir, pathHash);
  item->state = WaitDwon;
  downloadQueue.push_back(item);
}

// Only states the wish and replaces the package's callback, so the one given to AddTask is no
// longer called. An unknown id is answered with false at once.
DownLoadPackageRef DownloadManager::Redirect(int packageId, DownLoadState target, Action<bool> callback) {
  const DownLoadPackageRef package = GetDownLoadPackage(packageId);
  if (!package) {
    callback(false);
    return nullptr;
  }
  for (const DownloadItemRef& item : package->items) item->targetSate = target;
  package->callback = [callback, target](const DownLoadPackage& ended) { callback(ended.state == target); };
  return package;
}

void DownloadManager::StopPackage(int packageId, Action<bool> callback) {
  const DownLoadPackageRef package = Redirect(packageId, Stop, callback);
  // A package that has already stopped has no end to come that would call the callback, so it is
  // called here.
  if (package && package->state == Stop) callback(true);
}

void DownloadManager::CancelPackage(int packageId, Action<bool> callback) {
  const DownLoadPackageRef package = Redirect(packageId, Cancel, std::move(callback));
  if (!package) return;
  // Busy items are left to their worker's last message, where HandleEnd cancels them.
  for (const DownloadItemRef& item : package->items) {
    if (!item->Busy()) CancelIdleItem(*item);
  }
  // With no item busy, the callback runs before this method returns; otherwise it comes from a
  // later Update.
  EndIfOver(package);
}

void DownloadManager::ContiunePackage(int packageId, Action<bool> callback) {
  const DownLoadPackageRef package = GetDownLoadPackage(packageId);
  callback(package && QueueItems(*package));
}

void DownloadManager::Update() {
  // Places in m_FilesInWork are freed while messages are handled, so they are filled again on the
  // next Update.
  HandOver();
  for (auto message = downloadMessages->Pop(); message; message = downloadMessages->Pop()) Handle(*message);
}

void DownloadManager::HandOver() {
  // An item whose temporary file is in use is stepped over and keeps its place, so it does not
  // hold up those behind it.
  for (auto next = downloadQueue.begin(); next != downloadQueue.end() && m_FilesInWork.size() < maxtaskCount;) {
    const DownloadItemRef item = *next;
    // Two workers must never write one file, as they would when a failed package is added again at once.
    if (!m_FilesInWork.insert(item->tempPath).second) {
      ++next;
      continue;
    }
    next = downloadQueue.erase(next);
    ThreadPoolManager::instance().DoThing([item, messages = downloadMessages] {
      try {
        messages->Push({item, TransferItem(*item, [&](float progress) { messages->Push({item, Downing, progress}); })});
      } catch (const std::exception& error) {
        // An exception must become a message too, or the path would stay in m_FilesInWork and take
        // up one of the places for good.
        messages->Push({item, Error, 0, error.what()});
      }
    });
  }
}

void DownloadManager::Handle(const DownLoadMessage& message) {
  DownloadItem& item = *message.item;
  // Set before HandleEnd, because CancelIdleItem removes the file of an item only if its state is
  // Finish.
  item.state = message.state;
  // Done before the package is looked up, so that the place is freed even when the package is no
  // longer registered.
  if (message.state != Downing) m_FilesInWork.erase(item.tempPath);
  const DownLoadPackageRef package = GetDownLoadPackage(item.packageId);
  if (!package) return;
  if (message.state == Downing) {
    // Only a waiting package moves on; late progress from another item must not cover up an Error.
    if (package->state == WaitDwon) package->state = Downing;
    item.progress = message.value;
    return PostProgress(*package);
  }
  HandleEnd(*package, message);
  // A finished item raises the total, so progress is posted unless the package has just ended and
  // told its callback.
  if (!EndIfOver(package) && item.state == Finish) PostProgress(*package);
}

/// The caller may have changed its mind since the worker last looked.
void DownloadManager::HandleEnd(DownLoadPackage& package, const DownLoadMessage& message) {
  DownloadItem& item = *message.item;
  // A cancel comes before any result: a file that was finished meanwhile is deleted, and an error
  // is not recorded.
  if (item.targetSate == Cancel) {
    CancelIdleItem(item);
  } else if (message.state == Finish) {
    item.progress = 1;
  } else if (message.state == Error) {
    item.error = fmt::format("[webUrl:{0}]  [localPath:{1}]  error:{2}", item.url, item.path, message.error);
    package.state = Error;
    // One failure ends the whole package, so the other items are asked to stop.
    for (const DownloadItemRef& other : package.items) other->targetSate = Stop;
  } else if (item.targetSate == Downing) {
    // The worker stopped on an earlier request, but the package has been continued since, so the
    // item goes back into the queue.
    Queue(message.item);
  }
}

bool DownloadManager::EndIfOver(const DownLoadPackageRef& package) {
  const std::optional<DownLoadState> end = EndOf(*package);
  if (!end) return false;
  package->state = *end;
  // A stopped package stays registered so that ContiunePackage can find it by its id. The others
  // are forgotten before the callback runs; the caller's own pointer keeps the package alive until
  // then.
  if (end != Stop) allDowLoadTask.erase(package->downLoadId);
  Guarded(*this, [&] { package->callback(*package); });
  return true;
}
