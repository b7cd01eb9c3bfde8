/*
 * Answers each question about a package by walking its items afresh, so a result reflects what
 * their fields hold at that moment.
 */
#include "resources/download_package.h"

#include <fmt/core.h>

#include <algorithm>

// Missing entries all share one placeholder, which lets the methods below dereference items
// without a null check.
DownLoadPackage::DownLoadPackage(std::vector<DownloadItemRef> files) : items(std::move(files)) {
  // A missing item counts as one without an address, which is never downloaded.
  std::ranges::replace(items, nullptr, std::make_shared<DownloadItem>("", ""));
}

float DownLoadPackage::GetProgress() const {
  float sum = 0;
  for (const DownloadItemRef& item : items) sum += item->progress;
  // Items at 1 and 0.5 give 0.75. An empty package gives 0 instead of dividing by zero.
  return items.empty() ? 0 : sum / items.size();
}

DownloadItemRef DownLoadPackage::GetDownloadItem(int id) const {
  const auto found = std::ranges::find(items, id, &DownloadItem::id);
  return found == items.end() ? nullptr : *found;
}

size_t DownLoadPackage::Count(DownLoadState itemState) const {
  return std::ranges::count(items, itemState, &DownloadItem::state);
}

std::string DownLoadPackage::error() const {
  std::string text;
  for (const DownloadItemRef& item : items) {
    if (!item->error.empty()) text += fmt::format("item:{0},error---->>>{1} \r\n", item->id, item->error);
  }
  return text;
}
