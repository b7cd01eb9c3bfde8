#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/delegate.h"

enum class DownLoadState { WaitDwon, Downing, Stop, Finish, Error, Cancel, None };

/// One file to download. Only `targetSate` is shared with the worker.
struct DownloadItem {
  DownloadItem(std::string address, std::string finalPath) : url(std::move(address)), path(std::move(finalPath)) {}

  int packageId = 0;
  /// Its index in the package.
  int id = 0;
  const std::string url;
  const std::string path;
  float progress = 0;
  /// The bytes that the temporary file held when the item was queued.
  int64_t aleryDown = 0;
  /// What its transfer last reported.
  DownLoadState state = DownLoadState::None;
  /// What the caller wants: `Downing`, `Stop` or `Cancel`.
  std::atomic<DownLoadState> targetSate = DownLoadState::None;
  std::string error;
  std::string tempPath;

  /// Queued or with a worker, so that a report on it is still to come.
  bool Busy() const { return state == DownLoadState::WaitDwon || state == DownLoadState::Downing; }
};

using DownloadItemRef = std::shared_ptr<DownloadItem>;

/// Files that are downloaded together and end together.
struct DownLoadPackage {
  explicit DownLoadPackage(std::vector<DownloadItemRef> files);

  /// The mean of its items', from 0 to 1.
  float GetProgress() const;
  DownloadItemRef GetDownloadItem(int id) const;
  bool CheckPackageAllItemFish() const { return Count(DownLoadState::Finish) == items.size(); }
  bool CheckPackageIsAllStop() const { return Count(DownLoadState::Downing) == 0; }
  bool CheckPackageIsAllCancel() const { return Count(DownLoadState::Cancel) == items.size(); }
  size_t Count(DownLoadState itemState) const;
  /// A line for each failed item.
  std::string error() const;

  int downLoadId = 0;
  std::vector<DownloadItemRef> items;
  DownLoadState state = DownLoadState::None;
  Action<const DownLoadPackage&> callback;
};

using DownLoadPackageRef = std::shared_ptr<DownLoadPackage>;
