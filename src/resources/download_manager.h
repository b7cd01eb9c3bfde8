#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/locked_queue.h"
#include "core/singleton.h"
#include "resources/download_package.h"

/// Downloads files in the background, five at a time, into temporary files from which a later attempt goes on.
/// A package's progress is told by `DownLoadPackageUpdateMessage`. Callers see only the main thread.
class DownloadManager : public SingleObject<DownloadManager> {
 public:
  static constexpr int kRefused = -1;

  /// Returns the package's id, or `kRefused` when no item has an address and a path. One failing item stops the
  /// others; nothing is retried.
  int AddTask(const DownLoadPackageRef& package, Action<const DownLoadPackage&> callback);
  /// `callback` gets the error text, or nothing when the file has arrived.
  int AddTask(const std::string& url, const std::string& path, Action<const std::optional<std::string>&> callback);
  /// Null once the package has finished, failed or been cancelled.
  DownLoadPackageRef GetDownLoadPackage(int packageId) const;

  /// Stopping and cancelling put `callback` in place of the package's finish action; it gets whether the package
  /// ended as asked. Cancelling deletes the files that have arrived.
  void StopPackage(int packageId, Action<bool> callback);
  void CancelPackage(int packageId, Action<bool> callback);
  void ContiunePackage(int packageId, Action<bool> callback);

 private:
  static constexpr size_t maxtaskCount = 5;

  /// From a worker: any number of `Downing`, then exactly one other state.
  struct DownLoadMessage {
    DownloadItemRef item;
    DownLoadState state;
    float value = 0;
    std::string error;
  };

  void Awake() override;
  void Update() override;

  bool QueueItems(DownLoadPackage& package);
  void Queue(const DownloadItemRef& item);
  DownLoadPackageRef Redirect(int packageId, DownLoadState target, Action<bool> callback);
  void HandOver();
  void Handle(const DownLoadMessage& message);
  void HandleEnd(DownLoadPackage& package, const DownLoadMessage& message);
  bool EndIfOver(const DownLoadPackageRef& package);

  std::map<int, DownLoadPackageRef> allDowLoadTask;
  std::deque<DownloadItemRef> downloadQueue;
  std::shared_ptr<LockedQueue<DownLoadMessage>> downloadMessages = std::make_shared<LockedQueue<DownLoadMessage>>();
  int nowTaskIndex = 1;
  /// The temporary files of the items that are with workers.
  std::set<std::string> m_FilesInWork;
  std::string tempDir;
};
