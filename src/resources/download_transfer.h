#pragma once

#include <cstdint>
#include <functional>

#include "resources/download_package.h"

/// Fetches an item into its temporary file, going on from what that holds, and moves it into place. It blocks, so it
/// is for a worker thread. Returns `Finish`, or the `Stop` or `Cancel` that was asked for; throws on any failure.
DownLoadState TransferItem(const DownloadItem& item, const std::function<void(float progress)>& report);

/// The length of a temporary file; 0 when there is none.
int64_t BytesAlreadyDown(const std::string& tempPath);
