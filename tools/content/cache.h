#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

/// Keeps the results of slow work between builds and between checkouts, under the hash of all that they depend on.
/// Any number of threads and processes may share it. When it is damaged or cannot be written, the work is just done.
class Cache {
 public:
  using Result = std::vector<std::string>;

  /// Under $XDG_CACHE_HOME or ~/.cache; empty, which keeps nothing, when there is neither.
  static std::filesystem::path DefaultFolder();

  explicit Cache(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

  Result Get(const std::string& hash, const std::function<Result()>& make) const;

 private:
  std::filesystem::path m_Folder;
};
